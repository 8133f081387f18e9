// The pixmap caches: bounded by bytes whatever a long run asks for, and no raster kept outside them.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/DisplayList.hpp"
#include "platform/TempDir.hpp"
#include "platform/headless/RecordingLog.hpp"
#include "platform/posix/DiskTextResources.hpp"
#include "platform/sdl/FontLibrary.hpp"
#include "platform/sdl/PixmapLibrary.hpp"

namespace grove {
namespace {

class PixmapLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        std::filesystem::create_directories(dir / "pictures");
        testing::writeText(dir / "pictures/wide.svg",
                           "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100' viewBox='0 0 200 100'>"
                           "<rect width='100' height='100' fill='#ff0000'/>"
                           "<rect x='100' width='100' height='100' fill='#0000ff'/></svg>");
    }
    void TearDown() override {
        library.reset();
        fonts.reset();
        TTF_Quit();
    }
    PixmapLibrary& make() {
        fonts = std::make_unique<FontLibrary>(log);
        library = std::make_unique<PixmapLibrary>(log, text, *fonts);
        library->setScreenSize(1280, 720);
        return *library;
    }

    testing::TempDir dir;
    RecordingLog log;
    DiskTextResources text{dir.str(), log};
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<PixmapLibrary> library;
};

TEST_F(PixmapLibraryTest, HoursOfNewColoursAndSizesStayWithinTheBound) {
    PixmapLibrary& lib = make();
    const size_t bound = lib.maxBytes();
    ASSERT_GT(bound, 0u);
    ASSERT_LT(bound, 64u << 20);  // a few 1280x720 screens, not hundreds of megabytes
    size_t most = 0;
    for (int i = 0; i < 300; ++i) {
        const Color c = Color::rgb(i % 256, (i * 7) % 256, (i * 13) % 256);
        DisplayItem digits;
        digits.kind = Primitive::Text;
        digits.text = "0" + std::to_string(i % 10);
        digits.color = c;
        ASSERT_TRUE(lib.text(digits, 300 + i % 40, 0));
        ASSERT_TRUE(lib.roundedRect(400 + i, 500, 24, c));
        ASSERT_TRUE(lib.disc(24, c, 24, 1 + i % 24));  // the corners of a folding card
        ASSERT_TRUE(lib.picture("pictures/wide.svg", 600 + i, 300, false, c));
        most = std::max(most, lib.bytes());
        ASSERT_LE(lib.bytes(), bound) << "after " << i + 1 << " rounds";
    }
    EXPECT_GT(most, bound / 2);  // the caches were really used
    // A smaller screen shrinks what is kept at once.
    lib.setScreenSize(320, 200);
    EXPECT_LE(lib.bytes(), lib.maxBytes());
    EXPECT_LT(lib.maxBytes(), bound + 1);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(PixmapLibraryTest, AnAlphaPlaneMadeAfterwardsCountsFromTheNextLookUp) {
    PixmapLibrary& lib = make();
    DisplayItem digits;
    digits.kind = Primitive::Text;
    digits.text = "42";
    digits.color = Color::rgb(240, 240, 230);
    PixmapPtr t = lib.text(digits, 200, 0);
    ASSERT_TRUE(t);
    const size_t pixels = size_t(t->w()) * size_t(t->h()) * 4;
    const size_t counted = lib.bytes();
    ASSERT_TRUE(t->coverage());
    const size_t plane = t->bytes() - pixels;
    EXPECT_GE(plane, size_t(t->ink().w) * size_t(t->ink().h));  // the ink's alpha, a byte a pixel
    EXPECT_LT(plane, pixels / 2);
    EXPECT_EQ(lib.text(digits, 200, 0), t);
    EXPECT_EQ(lib.bytes(), counted + plane);
}

TEST(PixmapCache, WhatIsShownStaysAndTheOldestOfTheRestGoes) {
    auto make = [] { return Pixmap::adopt(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888), false); };
    PixmapCache cache(2, 1 << 20);
    PixmapPtr shown = make();  // held by the renderer as well
    cache.put("shown", shown);
    cache.put("a", make());
    cache.put("b", make());  // over the count: "a" goes, not the older "shown"
    EXPECT_EQ(cache.find("shown"), shown);
    EXPECT_FALSE(cache.find("a"));
    EXPECT_TRUE(cache.find("b"));
    shown.reset();
    cache.put("c", make());  // nothing held now: the least recently used goes
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_FALSE(cache.find("shown"));
}

TEST_F(PixmapLibraryTest, ACoveringPictureKeepsOnlyTheMiddleThatIsSeen) {
    PixmapLibrary& lib = make();
    // A 2:1 picture covering a tall rectangle: rasterised 800x400, of which 100x400 is seen.
    PixmapPtr p = lib.picture("pictures/wide.svg", 100, 400, false, Color{1, 1, 1, 1});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->w(), 100);
    EXPECT_EQ(p->h(), 400);
    // The middle of the picture is where its red half meets its blue half.
    SDL_Surface* s = p->surface();
    auto pixel = [&](int x, int y) { return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x]; };
    EXPECT_EQ(pixel(10, 200) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(pixel(90, 200) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(PixmapLibraryTest, BackgroundRastersNobodyAsksForAgainGoIntoTheBoundedCache) {
    PixmapLibrary& lib = make();
    std::atomic<int> ready{0};
    lib.rasteriseInBackground([&] { ++ready; });
    auto waitFor = [&](int n) {
        for (int i = 0; i < 500 && ready < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_GE(ready, n);
    };
    // A tint that goes out of use while it rasterises (a new random look came first).
    const Color white{1, 1, 1, 1}, red{1, 0, 0, 1};
    EXPECT_FALSE(lib.picture("pictures/wide.svg", 1000, 600, false, white));
    waitFor(1);
    EXPECT_FALSE(lib.picture("pictures/wide.svg", 1000, 600, false, red));
    EXPECT_GE(lib.bytes(), size_t(1000) * 600 * 4);  // the first raster, now held by the cache
    waitFor(2);
    EXPECT_TRUE(lib.picture("pictures/wide.svg", 1000, 600, false, red));
    EXPECT_LE(lib.bytes(), lib.maxBytes());
}

// An SVG of `paths` small overlapping triangles across a 1000x1000 view, written by the test.
void writeHeavySvg(const std::filesystem::path& file, int paths) {
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='1000' height='1000' viewBox='0 0 1000 1000'>";
    svg.reserve(size_t(paths) * 52 + 100);
    for (int i = 0; i < paths; ++i) {
        const int x = (i * 37) % 980, y = (i * 91) % 980;
        svg += "<path d='M" + std::to_string(x) + " " + std::to_string(y) + "l20 0l-10 20z' fill='#" +
               std::to_string(100 + i % 900) + "'/>";
    }
    svg += "</svg>";
    testing::writeText(file, svg);
}

bool loggedWith(const RecordingLog& log, const std::string& fragment) {
    for (const std::string& e : log.errors())
        if (e.find(fragment) != std::string::npos) return true;
    return false;
}

TEST_F(PixmapLibraryTest, AHeavyPictureIsRefusedBeforeItIsRead) {
    writeHeavySvg(dir / "pictures/heavy.svg", 300000);  // about 15 MB
    ASSERT_GT(std::filesystem::file_size(dir / "pictures/heavy.svg"), PixmapLibrary::MaxSvgBytes);
    writeHeavySvg(dir / "pictures/busy.svg", int(PixmapLibrary::MaxSvgElements) + 10);  // small, but too many parts
    ASSERT_LT(std::filesystem::file_size(dir / "pictures/busy.svg"), PixmapLibrary::MaxSvgBytes);
    PixmapLibrary& lib = make();
    for (const char* name : {"heavy", "busy"}) {
        const std::string asset = std::string("pictures/") + name + ".svg";
        EXPECT_FALSE(lib.picture(asset, 1280, 720, false, Color{1, 1, 1, 1})) << name;
        EXPECT_TRUE(loggedWith(log, "picture '" + asset + "' is too heavy to draw")) << name;
        EXPECT_FALSE(lib.picture(asset, 64, 64, true, Color{1, 1, 1, 1})) << name;
    }
    // A light picture beside them is drawn as before.
    EXPECT_TRUE(lib.picture("pictures/wide.svg", 200, 100, true, Color{1, 1, 1, 1}));
}

TEST_F(PixmapLibraryTest, APictureNotDrawnInTimeIsRefusedAndNotWaitedFor) {
    writeHeavySvg(dir / "pictures/slow.svg", 15000);  // light enough to try, too slow for 1 ms
    for (bool background : {false, true}) {
        PixmapLibrary& lib = make();
        lib.setRasterDeadline(std::chrono::milliseconds(1));
        std::atomic<int> ready{0};
        if (background) lib.rasteriseInBackground([&] { ++ready; });
        const Color white{1, 1, 1, 1};
        PixmapPtr first = lib.picture("pictures/slow.svg", 1280, 720, false, white);
        EXPECT_FALSE(first) << background;
        if (background) {
            // Until the deadline passes it is on its way; then the next look refuses it.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_FALSE(lib.picture("pictures/slow.svg", 1280, 720, false, white));
        }
        EXPECT_TRUE(loggedWith(log, "picture 'pictures/slow.svg' took longer than 1 ms to draw: refused")) << background;
        // Refused for good: no new worker, also at other sizes, and the library ends at once
        // with its worker still busy.
        EXPECT_FALSE(lib.picture("pictures/slow.svg", 1920, 1080, false, white));
        EXPECT_FALSE(lib.picture("pictures/slow.svg", 100, 100, true, white));
        library.reset();
        EXPECT_EQ(ready, 0) << "an abandoned worker called back";
    }
}

}  // namespace
}  // namespace grove
