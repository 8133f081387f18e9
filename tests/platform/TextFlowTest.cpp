// The layout's estimate of wrapped text against the caption font as the renderer really breaks it.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>


#include "engine/TextFlow.hpp"
#include "platform/headless/RecordingLog.hpp"
#include "platform/sdl/FontLibrary.hpp"
#include "platform/sdl/TextRasterizer.hpp"

namespace grove {
namespace {

// Every text is drawn at two sizes and four widths, and the estimate is held between the drawn
// height and that height plus two lines.
TEST(TextFlow, TheEstimateCoversTheDrawnTextWithoutMuchToSpare) {
    ASSERT_EQ(TTF_Init(), 0);
    RecordingLog log;
    {
        // The inner block destroys the font library before TTF_Quit, because fonts must be closed
        // while SDL_ttf is still initialised.
        FontLibrary fonts(log);
        const char* texts[] = {
            "Grove Clock keeps your settings and your focus record on this device only, in its data folder. "
            "It does not create an account, and it sends nothing about you anywhere.\n\nTap Agree to start.",
            "What is kept: the look you chose (faces, colours, fonts, picture), your sound choices, the display "
            "language, and a list of finished focus periods with their start and end times.",
            "WWWWMMMM mmmm wwww AAAA BBBB 0123456789 0123456789",
            "番茄钟会把你的设置和专注记录只保存在这台设备上，不会创建账号，也不会发送任何关于你的信息。",
            "保存的内容：你选择的外观（表盘、颜色、字体、图片）、声音选择、显示语言，以及已完成的专注记录和它们的开始与结束时间。",
            "Grove Clock 只把你的设置和专注记录保存在这台设备的数据文件夹里。它不创建账号。",
            "A",
        };
        for (const char* text : texts)
            for (float size : {22.0f, 34.0f})
                for (float width : {200.0f, 330.0f, 640.0f, 960.0f}) {
                    FontLibrary::Face f = fonts.caption(size);
                    ASSERT_NE(f.font, nullptr) << "no caption font";
                    TextImage ti = rasterizeText(text, f.font, f.font, int(width), HAlign::Left, {1, 1, 1, 1});
                    ASSERT_NE(ti.surface, nullptr);
                    // The height is copied out because the surface belongs to the caller and is
                    // freed before the comparison.
                    const float drawn = float(ti.surface->h);
                    SDL_FreeSurface(ti.surface);
                    const float estimate = wrappedTextHeight(text, size, width);
                    const float line = size * CaptionLineHeight;
                    // The lower bound is strict: an estimate even slightly under the drawn height
                    // would reserve too little room for the text.
                    EXPECT_GE(estimate, drawn) << text << " at " << size << " px in " << width;
                    EXPECT_LE(estimate, drawn + 2 * line) << text << " at " << size << " px in " << width;
                }
    }
    TTF_Quit();
}

// Inputs of about 200,000 bytes must still give a surface, no larger than 8192 pixels either way,
// whether they break at spaces, at line feeds, inside a word or not at all.
TEST(TextFlow, ATextOfAnyLengthDrawsABoundedImageOfItsFirstLines) {
    ASSERT_EQ(TTF_Init(), 0);
    RecordingLog log;
    {
        FontLibrary fonts(log);
        FontLibrary::Face f = fonts.caption(24);
        ASSERT_NE(f.font, nullptr) << "no caption font";
        std::string words;
        while (words.size() < 200000) words += "focus calm time ";
        std::string lines;
        while (lines.size() < 200000) lines += "one line\n";
        struct Case {
            const char* name;
            std::string text;
            // Zero means no wrapping; lines then end only at line feeds.
            int wrapPx;
        } cases[] = {
            {"words wrapped", words, 400},
            {"line feeds", lines, 0},
            {"one unwrapped line", std::string(200000, 'a'), 0},
            {"one long word wrapped", std::string(200000, 'a') , 400},
        };
        for (const Case& c : cases) {
            TextImage ti = rasterizeText(c.text, f.font, f.font, c.wrapPx, HAlign::Left, {1, 1, 1, 1});
            ASSERT_NE(ti.surface, nullptr) << c.name;
            EXPECT_LE(ti.surface->w, 8192) << c.name;
            EXPECT_LE(ti.surface->h, 8192) << c.name;
            // The conditional applies to the whole "or" before it: a text with line feeds or a
            // wrap width must fill at least 4096 pixels of height, so cutting it down to a few
            // lines fails too. The single unwrapped line only has to exist.
            EXPECT_GE(ti.surface->h, c.text.find('\n') != std::string::npos || c.wrapPx ? 4096 : 1) << c.name;
            if (c.wrapPx) {
                // This also holds for the long word, which has no space to break at and so must be
                // split between letters.
                EXPECT_LE(ti.surface->w, c.wrapPx) << c.name;
            }
            SDL_FreeSurface(ti.surface);
        }
    }
    TTF_Quit();
}

TEST(TextFlow, WrappedTextIsDrawnInEvenLinesAsMeasured) {
    // A saying that greedy breaking leaves with a lone last word: drawn in as many lines, but
    // narrower, exactly as wide as the evened-out lines measure in the same font.
    ASSERT_EQ(TTF_Init(), 0);
    RecordingLog log;
    {
        FontLibrary fonts(log);
        FontLibrary::Face f = fonts.caption(32);
        ASSERT_NE(f.font, nullptr) << "no caption font";
        const auto measure = [&](std::string_view piece) {
            int w = 0, h = 0;
            // SDL_ttf wants a terminated string and a string_view need not end in a zero byte, so
            // the piece is copied first.
            TTF_SizeUTF8(f.font, std::string(piece).c_str(), &w, &h);
            return float(w);
        };
        // Each with the part that greedy breaking leaves alone on the last line.
        const std::pair<std::string, std::string> texts[] = {
            {"Nothing grows faster than the quiet grass.", " grass."},
            {"一小时的安静，胜过一整天的忙乱；心静了，时间就有了力气。", "气。"}};
        for (const auto& [text, tail] : texts) {
            // The width is that of the text without its tail, plus 2 pixels of slack: everything
            // before the tail fits on one line and the tail is pushed to the next.
            const int wrapPx = int(measure(std::string_view(text).substr(0, text.size() - tail.size()))) + 2;
            const std::vector<TextLine> greedy = wrapParagraph(text, float(wrapPx), measure);
            const std::vector<TextLine> even = wrapBalanced(text, float(wrapPx), measure);
            ASSERT_EQ(greedy.size(), 2u) << text;
            // The comparison yields 0 or 1 and so skips a leading space, since the second line
            // begins after the space it was broken at: " grass." becomes "grass.", while "气。"
            // stays whole.
            ASSERT_EQ(text.substr(greedy[1].begin), tail.substr(tail[0] == ' ')) << "the fixture's lone tail";
            ASSERT_EQ(even.size(), 2u) << text;
            float widest = 0;
            // Begin and end are byte offsets into the text, with end exclusive.
            for (const TextLine& l : even) widest = std::max(widest, measure(std::string_view(text).substr(l.begin, l.end - l.begin)));
            TextImage ti = rasterizeText(text, f.font, f.font, wrapPx, HAlign::Center, {1, 1, 1, 1});
            ASSERT_NE(ti.surface, nullptr) << text;
            // Two lines are one line skip, from the first line's top to the second's, plus the
            // height of the second.
            EXPECT_EQ(ti.surface->h, TTF_FontLineSkip(f.font) + TTF_FontHeight(f.font)) << text;
            // One pixel of difference is allowed between the measured and the drawn width.
            EXPECT_NEAR(ti.surface->w, widest, 1) << text;
            // Greedy breaking would fill the first line to about wrapPx - 2. With a wrapPx of 500
            // that is 498, well over the limit of 485, so only lines that were really evened out
            // pass.
            EXPECT_LT(ti.surface->w, wrapPx * 0.97f) << text << ": not evened out";
            SDL_FreeSurface(ti.surface);
        }
    }
    TTF_Quit();
}

}  // namespace
}  // namespace grove
