// The caption font: a missing or broken one is replaced by another installed font, so captions
// are never left blank.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/TempDir.hpp"
#include "platform/headless/RecordingLog.hpp"
#include "platform/sdl/FontLibrary.hpp"

namespace grove {
namespace {

class CaptionFontTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
    void TearDown() override { TTF_Quit(); }

    // The installed caption font's file, copied into the test's folder with only its first
    // `bytes` bytes.
    std::string cutCopy(const std::string& name, size_t bytes) {
        const auto real = FontLibrary::match(FontLibrary::CaptionFamily);
        EXPECT_TRUE(real) << "the caption font is not installed";
        if (!real) return {};
        std::ifstream in(real->path, std::ios::binary);
        std::string data(bytes, '\0');
        in.read(data.data(), std::streamsize(bytes));
        data.resize(size_t(in.gcount()));
        const std::string path = dir / name;
        std::ofstream(path, std::ios::binary) << data;
        return path;
    }

    testing::TempDir dir;
};

TEST_F(CaptionFontTest, AMissingOrBrokenCaptionFontGivesWayToAnInstalledOne) {
    struct Case {
        const char* what;
        std::function<std::string()> font;  // the caption font asked for
    } cases[] = {
        {"a family not installed", [] { return std::string("No Such Caption Family"); }},
        {"a file that is not there", [this] { return dir / "gone.ttf"; }},
        {"an empty file", [this] { return cutCopy("empty.ttf", 0); }},
        {"a file cut short", [this] { return cutCopy("cut.ttf", 4096); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingLog log;
        const std::string asked = c.font();
        FontLibrary fonts(log, 16, asked);
        const FontLibrary::Face face = fonts.caption(32);
        ASSERT_NE(face.font, nullptr) << "captions would be blank";
        const auto used = fonts.captionFile();
        ASSERT_TRUE(used);
        EXPECT_NE(used->path, asked);
        // It draws Latin and Chinese text.
        int w = 0, h = 0;
        EXPECT_EQ(TTF_SizeUTF8(face.font, "Settings 设置", &w, &h), 0);
        EXPECT_GT(w, 0);
        EXPECT_TRUE(TTF_GlyphIsProvided32(face.font, U'设')) << used->path;
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(face.font, "设置", SDL_Color{255, 255, 255, 255});
        EXPECT_NE(drawn, nullptr);
        if (drawn) SDL_FreeSurface(drawn);
        // Said once, and a label in a font that is not there draws with the stand-in.
        int said = 0;
        for (const auto& e : log.errors()) said += e.find("captions are drawn with '" + used->path + "'") == 0;
        EXPECT_EQ(said, 1);
        EXPECT_EQ(fonts.face("No Such Digit Font:style=Bold", 20).font, fonts.caption(20).font);
        EXPECT_EQ(fonts.captionFile(), used);
    }
}

TEST_F(CaptionFontTest, AWorkingCaptionFontIsKept) {
    RecordingLog log;
    const auto real = FontLibrary::match(FontLibrary::CaptionFamily);
    ASSERT_TRUE(real);
    for (const std::string& asked : {std::string(FontLibrary::CaptionFamily), real->path}) {
        FontLibrary fonts(log, 16, asked);
        ASSERT_NE(fonts.caption(24).font, nullptr);
        EXPECT_EQ(fonts.captionFile()->path, real->path);
    }
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
}  // namespace grove
