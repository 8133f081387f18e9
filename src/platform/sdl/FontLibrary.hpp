#pragma once
// Fonts by fontconfig name ("Inter:style=Bold"), opened with SDL_ttf and kept open per file and
// pixel size. A name that matches no installed font, or whose file cannot be opened, is logged
// once and drawn with the caption font. A caption font that is missing or broken (a truncated
// file, say) is logged once and replaced by the installed font that fontconfig ranks best for
// Chinese and Latin text; only with no usable font at all is no text drawn.
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/Log.hpp"

typedef struct _TTF_Font TTF_Font;

namespace grove {

// A font file and the face inside it (collections hold several).
struct FontFile {
    std::string path;
    int index = 0;
    bool operator==(const FontFile&) const = default;
};

class FontLibrary {
public:
    static constexpr const char* CaptionFamily = "WenQuanYi Micro Hei";

    // `captionFont`: a fontconfig name, or the path of a font file (starting with "/").
    explicit FontLibrary(Log& log, size_t maxOpen = 16, std::string captionFont = CaptionFamily);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The installed font a fontconfig name asks for: the best match whose family is the one
    // named and, when a style is named, has that style. nullopt when no such font is installed
    // (fontconfig itself would answer with some other family).
    static std::optional<FontFile> match(const std::string& name);

    struct Face {
        TTF_Font* font = nullptr;
        std::string key;  // file, face and size: names the face in other caches
    };
    // The font for a label's font name (empty: the caption font) at a pixel size (rounded).
    Face face(const std::string& name, float px);
    Face caption(float px);

    // The file the captions are drawn from (after any fallback), or nullopt with no usable font.
    std::optional<FontFile> captionFile();

private:
    const FontFile* resolve(const std::string& name);
    const FontFile* resolveCaption();
    // Whether a file opens and draws a glyph; a broken one is remembered and logged.
    bool usable(const FontFile& file);
    Face open(const FontFile& file, int px);

    Log& log_;
    size_t maxOpen_;
    std::string captionFont_;
    std::map<std::string, std::optional<FontFile>> resolved_;  // by name; nullopt: use the caption
    std::optional<std::optional<FontFile>> caption_;          // resolved once
    std::set<std::string> badFiles_;
    struct Open {
        TTF_Font* font;
        std::list<std::string>::iterator age;
    };
    std::unordered_map<std::string, Open> open_;
    std::list<std::string> ages_;  // most recently used first
};

}  // namespace grove
