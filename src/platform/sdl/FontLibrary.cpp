/*
 * Turns font names into font files through fontconfig and opens them with SDL_ttf at the requested
 * pixel size. A request goes from face() to resolve(), which remembers the file found for each
 * name, and on to open(), which keeps a bounded set of open fonts and closes the least recently
 * used. Whenever a name or its file fails, the caption font stands in, and if that fails too,
 * another installed font is sought. Files that failed are remembered in a set shared by the search
 * and the opening, so they are not tried again.
 */
#include "platform/sdl/FontLibrary.hpp"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/SafeText.hpp"

namespace grove {

namespace {

// Returns a copy of the n-th value, which stays valid after the pattern is destroyed, or nullopt
// when there is no such value.
std::optional<std::string> patternString(FcPattern* p, const char* object, int n = 0) {
    FcChar8* s = nullptr;
    if (FcPatternGetString(p, object, n, &s) != FcResultMatch || !s) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(s));
}

// Names compare as fontconfig compares families: ignoring case and blanks.
bool sameName(const std::string& a, const std::string& b) {
    auto fold = [](const std::string& s) {
        std::string out;
        for (unsigned char c : s)
            if (c != ' ') out.push_back(char(std::tolower(c)));
        return out;
    };
    return fold(a) == fold(b);
}

// Whether any value of `object` in the font equals `wanted`.
bool hasValue(FcPattern* font, const char* object, const std::string& wanted) {
    // A font can list several names, such as a family name in several languages; the first missing
    // index ends the search.
    for (int n = 0;; ++n) {
        auto v = patternString(font, object, n);
        if (!v) return false;
        if (sameName(*v, wanted)) return true;
    }
}

std::optional<FontFile> fileOf(FcPattern* font) {
    auto path = patternString(font, FC_FILE);
    if (!path) return std::nullopt;
    int index = 0;
    // The index selects a face within a collection file; without one the first face is used.
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    return FontFile{*path, index};
}

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

}  // namespace

// At least two fonts may stay open, so that opening one does not close the one handed out just
// before it.
FontLibrary::FontLibrary(Log& log, size_t maxOpen, std::string captionFont)
    : log_(log), maxOpen_(std::max<size_t>(2, maxOpen)), captionFont_(std::move(captionFont)) {
    if (!FcInit()) log_.error("fontconfig could not be initialised; no text will be drawn");
}

FontLibrary::~FontLibrary() {
    for (auto& [key, o] : open_) TTF_CloseFont(o.font);
}

std::optional<FontFile> FontLibrary::match(const std::string& name) {
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())));
    if (!pattern) return std::nullopt;
    // What was asked for, before substitution adds fallback families and default styles.
    const auto family = patternString(pattern.get(), FC_FAMILY);
    // A name may carry a style in fontconfig's syntax: "Noto Sans:style=Bold" yields the family
    // "Noto Sans" and the style "Bold". A part that was not given matches any font.
    const auto style = patternString(pattern.get(), FC_STYLE);
    auto fits = [&](FcPattern* font) {
        if (family && !hasValue(font, FC_FAMILY, *family)) return false;
        return !style || hasValue(font, FC_STYLE, *style);
    };

    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr best(FcFontMatch(nullptr, pattern.get(), &result));
    // Fontconfig offers its nearest font even when the requested family is not installed, so the
    // answer counts only if it really bears the requested names.
    if (best && fits(best.get())) return fileOf(best.get());

    // The best match can miss a style that fontconfig ranks below other properties (families
    // whose faces carry odd weights, say); the full sorted list finds the face that has it.
    std::optional<FontFile> sameFamily;
    if (FcFontSet* set = FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result)) {
        std::optional<FontFile> found;
        for (int i = 0; i < set->nfont && !found; ++i) {
            FcPattern* font = set->fonts[i];
            if (fits(font))
                found = fileOf(font);
            else if (!sameFamily && (!family || hasValue(font, FC_FAMILY, *family)))
                sameFamily = fileOf(font);
        }
        // The set owns its patterns; fileOf() has already copied the path and index out of them.
        FcFontSetDestroy(set);
        if (found) return found;
    }
    // The right family in another style is preferred to giving up. Nullopt therefore means that no
    // font of the requested family was found.
    if (sameFamily) return sameFamily;
    if (best && (!family || hasValue(best.get(), FC_FAMILY, *family))) return fileOf(best.get());
    return std::nullopt;
}

bool FontLibrary::usable(const FontFile& file) {
    const std::string fileKey = file.path + "#" + std::to_string(file.index);
    if (badFiles_.count(fileKey)) return false;
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), 24, file.index);
    // A file cut short can open and still fail on its first glyph: draw one to be sure.
    SDL_Surface* drawn = font ? TTF_RenderUTF8_Blended(font, "Ag", SDL_Color{255, 255, 255, 255}) : nullptr;
    const bool ok = drawn != nullptr;
    if (!ok) {
        badFiles_.insert(fileKey);
        // The error text is read before the cleanup below, so that it still belongs to the failed
        // open or drawing.
        log_.error("font file '" + safeText(file.path) + "' cannot be used: " + TTF_GetError());
    }
    if (drawn) SDL_FreeSurface(drawn);
    if (font) TTF_CloseFont(font);
    return ok;
}

const FontFile* FontLibrary::resolveCaption() {
    // The outer optional is empty until a search has been made; an empty inner one records that
    // the search found nothing, so it is not repeated. The returned pointer points into caption_
    // and is good until that is reset.
    if (caption_) return *caption_ ? &**caption_ : nullptr;
    // A name starting with a slash is taken as a file path, first face; anything else goes through
    // fontconfig.
    std::optional<FontFile> wanted =
        captionFont_.starts_with("/") ? std::optional<FontFile>(FontFile{captionFont_, 0}) : match(captionFont_);
    if (wanted && usable(*wanted)) {
        caption_ = wanted;
        return &**caption_;
    }
    if (!wanted) log_.error("caption font '" + safeText(captionFont_) + "' is not installed");
    // Another installed font, as fontconfig ranks them for Chinese and Latin text.
    caption_ = std::optional<FontFile>();
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn")));
    if (pattern) {
        FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        if (FcFontSet* set = FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result)) {
            // A few tries: a system whose first fonts are all broken has bigger troubles.
            for (int i = 0; i < set->nfont && i < 8 && !*caption_; ++i)
                if (auto file = fileOf(set->fonts[i]); file && !(wanted && *file == *wanted) && usable(*file))
                    caption_ = file;
            FcFontSetDestroy(set);
        }
    }
    if (*caption_)
        log_.error("captions are drawn with '" + safeText((*caption_)->path) + "' in place of '" + safeText(captionFont_) + "'");
    else
        log_.error("no usable caption font: text is not drawn");
    return *caption_ ? &**caption_ : nullptr;
}

std::optional<FontFile> FontLibrary::captionFile() {
    const FontFile* f = resolveCaption();
    return f ? std::optional<FontFile>(*f) : std::nullopt;
}

const FontFile* FontLibrary::resolve(const std::string& name) {
    if (name.empty()) return resolveCaption();
    auto it = resolved_.find(name);
    // Misses are stored as well, so fontconfig is asked once for each name and the error is logged
    // once.
    if (it == resolved_.end()) {
        it = resolved_.emplace(name, match(name)).first;
        if (!it->second) log_.error("font '" + name + "' is not installed; using the caption font");
    }
    return it->second ? &*it->second : resolve("");
}

FontLibrary::Face FontLibrary::open(const FontFile& file, int px) {
    const std::string fileKey = file.path + "#" + std::to_string(file.index);
    // One entry per file, face and size, for example "/fonts/a.ttc#1@24".
    std::string key = fileKey + "@" + std::to_string(px);
    if (auto it = open_.find(key); it != open_.end()) {
        // Moving the list node to the front keeps its iterator valid, so the stored age needs no
        // update.
        ages_.splice(ages_.begin(), ages_, it->second.age);
        return {it->second.font, std::move(key)};
    }
    // Tested after the lookup above, so sizes already open go on being served when the file has
    // failed at another size.
    if (badFiles_.count(fileKey)) return {};
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), px, file.index);
    if (!font) {
        badFiles_.insert(fileKey);
        log_.error("font file '" + file.path + "' cannot be opened: " + TTF_GetError());
        return {};
    }
    ages_.push_front(key);
    open_[key] = {font, ages_.begin()};
    // The font just opened is at the front of the list and survives. A closed font's pointer is
    // dead, so callers must not hold on to a face while opening many others.
    while (open_.size() > maxOpen_) {
        auto last = open_.find(ages_.back());
        TTF_CloseFont(last->second.font);
        open_.erase(last);
        ages_.pop_back();
    }
    return {font, std::move(key)};
}

FontLibrary::Face FontLibrary::face(const std::string& name, float px) {
    // Rounded to whole pixels and kept in range: 15.5 opens size 16, and 0.3 opens size 1.
    const int size = std::clamp(static_cast<int>(std::lround(px)), 1, 4096);
    const FontFile* file = resolve(name);
    if (!file) return {};
    Face f = open(*file, size);
    // The caption's file failed at this size (and is now known bad): the next font stands in.
    if (!f.font && name.empty()) {
        // The reset invalidates what file points to, so it is assigned anew. The new search passes
        // over the failed file because open() has marked it bad.
        caption_.reset();
        file = resolveCaption();
        return file ? open(*file, size) : Face{};
    }
    // An empty name returns here at the latest, so the call to caption() below, which comes back
    // with an empty name, cannot recurse further.
    if (f.font || name.empty()) return f;
    // The named font's file is broken: the caption font stands in.
    return caption(px);
}

FontLibrary::Face FontLibrary::caption(float px) { return face("", px); }

}  // namespace grove
