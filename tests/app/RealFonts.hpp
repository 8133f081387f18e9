#pragma once
// The installed fonts, measured as the renderer draws them, for the app's layouts in tests.
// One set for the whole test run, so each font and size is measured once.
#include <SDL_ttf.h>

#include "platform/headless/RecordingLog.hpp"
#include "platform/sdl/FontLibrary.hpp"
#include "platform/sdl/SdlTextMetrics.hpp"

namespace grove::test {

inline TextMetrics& realFonts() {
    struct Ttf {
        bool up = TTF_Init() == 0;
        ~Ttf() {
            if (up) TTF_Quit();
        }
    };
    struct Fonts {
        Ttf ttf;  // first made, last ended: the fonts close before SDL_ttf ends
        RecordingLog log;
        FontLibrary library{log};
        SdlTextMetrics metrics{library, 8192};
    };
    static Fonts fonts;
    return fonts.metrics;
}

}  // namespace grove::test
