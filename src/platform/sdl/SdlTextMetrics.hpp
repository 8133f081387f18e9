#pragma once
// Text ink measured the way it is drawn: the line is rasterised with the renderer's own text
// path and its coverage scanned, so what a layout fits is exactly what reaches the screen.
#include <list>
#include <string>
#include <unordered_map>

#include "platform/TextMetrics.hpp"
#include "platform/sdl/FontLibrary.hpp"

namespace grove {

class SdlTextMetrics : public TextMetrics {
public:
    // Answers are kept for the most recent `maxKept` texts and sizes.
    explicit SdlTextMetrics(FontLibrary& fonts, size_t maxKept = 1024);
    std::optional<TextInk> measure(const std::string& font, const std::string& utf8, float px) override;

private:
    FontLibrary& fonts_;
    size_t maxKept_;
    struct Kept {
        std::optional<TextInk> ink;
        std::list<std::string>::iterator age;
    };
    std::unordered_map<std::string, Kept> kept_;
    std::list<std::string> ages_;  // most recently used first
};

}  // namespace grove
