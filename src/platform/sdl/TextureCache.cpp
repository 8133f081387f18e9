/*
 * Keeps textures in a map beside a list of keys by age, with each entry holding its place in that
 * list. Lookups and inserts move keys to the front; eviction works from the back and keeps the
 * byte total in step.
 */
#include "platform/sdl/TextureCache.hpp"

#include <SDL.h>

namespace grove {

namespace {
size_t bytesOf(const CachedTexture& t) { return static_cast<size_t>(t.w) * static_cast<size_t>(t.h) * 4; }
}  // namespace

TextureCache::TextureCache(size_t maxEntries, size_t maxBytes)
    : maxEntries_(maxEntries < 1 ? 1 : maxEntries), maxBytes_(maxBytes) {}

TextureCache::~TextureCache() { clear(); }

std::optional<CachedTexture> TextureCache::find(const std::string& key) {
    auto it = map_.find(key);
    if (it == map_.end()) return std::nullopt;
    ages_.splice(ages_.begin(), ages_, it->second.age);
    // A copy, but the texture stays the cache's: the pointer is dead once the entry is dropped.
    return it->second.value;
}

void TextureCache::drop(std::unordered_map<std::string, Entry>::iterator it) {
    bytes_ -= bytesOf(it->second.value);
    if (it->second.value.texture) SDL_DestroyTexture(it->second.value.texture);
    ages_.erase(it->second.age);
    // Last, because the lines above still read through the iterator.
    map_.erase(it);
}

void TextureCache::put(const std::string& key, const CachedTexture& entry) {
    // Replacing a key destroys its old texture and takes off its bytes, so nothing is counted
    // twice.
    if (auto it = map_.find(key); it != map_.end()) drop(it);
    ages_.push_front(key);
    map_[key] = {entry, ages_.begin()};
    bytes_ += bytesOf(entry);
    // The newest entry stays even when it alone is over the byte bound: it is about to be drawn.
    while (map_.size() > 1 && (map_.size() > maxEntries_ || bytes_ > maxBytes_)) drop(map_.find(ages_.back()));
}

void TextureCache::clear() {
    for (auto& [key, e] : map_)
        if (e.value.texture) SDL_DestroyTexture(e.value.texture);
    map_.clear();
    ages_.clear();
    bytes_ = 0;
}

}  // namespace grove
