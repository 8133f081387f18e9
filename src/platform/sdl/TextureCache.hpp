#pragma once
// Textures by key, least recently used first out, bounded by a count and by pixel bytes.
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

struct SDL_Texture;

namespace grove {

struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    bool opaque = false;  // every pixel fully opaque
    int baseline = 0;     // text: pixels from the top to the first line's baseline
    int capHeight = 0;    // text: height of the digits above the baseline
};

class TextureCache {
public:
    TextureCache(size_t maxEntries, size_t maxBytes);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The entry, now the most recently used.
    std::optional<CachedTexture> find(const std::string& key);
    // Takes ownership of the texture; older entries go while the bounds are exceeded.
    void put(const std::string& key, const CachedTexture& entry);
    // Destroys every texture (they belong to a renderer that is going away).
    void clear();
    size_t size() const { return map_.size(); }

private:
    struct Entry {
        CachedTexture value;
        std::list<std::string>::iterator age;
    };
    void drop(std::unordered_map<std::string, Entry>::iterator it);

    size_t maxEntries_, maxBytes_, bytes_ = 0;
    std::unordered_map<std::string, Entry> map_;
    std::list<std::string> ages_;  // most recently used first
};

}  // namespace grove
