// The parts of the SDL backend that need neither an audio device nor a display.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/TempDir.hpp"
#include "platform/headless/RecordingLog.hpp"
#include "platform/posix/DiskTextResources.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlDevice.hpp"

namespace grove {
namespace {

using testing::TempDir;
using testing::writeText;

TEST(SdlAudio, ClipsBecomeInterleavedDeviceSamples) {
    AudioClip clip;
    clip.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()};
    // Each mono sample is written once per channel. 0.5 * 32767 = 16383.5 rounds away from zero to
    // 16384, values beyond ±1 are clamped to ±32767, and NaN becomes silence.
    EXPECT_EQ(SdlAudio::toDeviceSamples(clip, 44100, 2),
              (std::vector<int16_t>{0, 0, 16384, 16384, -16384, -16384, 32767, 32767, -32767, -32767, 32767, 32767,
                                    -32767, -32767, 0, 0}));

    AudioClip half;
    half.sampleRate = 22050;
    half.samples = {0.0f, 1.0f, 0.0f};
    // Doubling the rate turns 3 samples into 6: the added ones lie halfway between neighbours, so
    // 0 and 1 give 16384 between them.
    EXPECT_EQ(SdlAudio::toDeviceSamples(half, 44100, 1), (std::vector<int16_t>{0, 16384, 32767, 16384, 0, 0}));

    AudioClip second;
    second.samples.assign(44100, 0.25f);
    const auto at48k = SdlAudio::toDeviceSamples(second, 48000, 2);
    EXPECT_EQ(at48k.size(), 2u * 48000);
    // The last output frame maps to source position 47999 * 44100 / 48000 = 44099.08, just past
    // the last sample at 44099. It must hold that sample's value (0.25 * 32767 rounds to 8192)
    // instead of reading on or fading.
    EXPECT_EQ(at48k.back(), 8192);

    AudioClip broken;
    broken.sampleRate = 0;
    broken.samples = {0.5f};
    // A rate of zero allows no resampling ratio, so the result is empty, as it is for a clip
    // without samples.
    EXPECT_TRUE(SdlAudio::toDeviceSamples(broken, 44100, 2).empty());
    EXPECT_TRUE(SdlAudio::toDeviceSamples(AudioClip{}, 44100, 2).empty());
}

TEST(SdlDevice, OnlyWebAndMailAddressesAreOpened) {
    for (const char* url : {"https://example.org/privacy", "http://example.org", "HTTPS://EXAMPLE.ORG", "mailto:a@b.c"})
        EXPECT_TRUE(SdlDevice::isOpenableUrl(url)) << url;
    for (const char* url : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org",
                            "example.org", " https://example.org", "/usr/bin/xterm"})
        EXPECT_FALSE(SdlDevice::isOpenableUrl(url)) << url;

    RecordingLog log;
    SdlDevice device(log);
    EXPECT_FALSE(device.openUrl("file:///etc/passwd"));
    // The refusal is reported exactly once; the static checks above have no log to write to.
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST(DiskTextResources, LoadsTextsAndFindsAssetsInsideTheFolder) {
    TempDir dir;
    std::filesystem::create_directories(dir / "pictures");
    writeText(dir / "Language.txt", "1|Settings|设置\n");
    writeText(dir / "pictures/oak.svg", "<svg/>");
    // This file exists, so the refusal of "pictures/../secret.txt" below cannot come from a
    // missing file.
    writeText(dir / "secret.txt", "outside the pictures");
    RecordingLog log;
    DiskTextResources text(dir.str(), log);

    // Texts are asked for by bare name; the ".txt" ending is added by the lookup.
    EXPECT_EQ(text.load("Language"), "1|Settings|设置\n");
    EXPECT_EQ(text.assetPath("pictures/oak.svg"), dir / "pictures/oak.svg");
    EXPECT_TRUE(log.errors().empty());

    EXPECT_FALSE(text.load("Aphorism_en").has_value());
    EXPECT_EQ(log.errors().back(), "text resource 'Aphorism_en' not found in " + dir.str());
    EXPECT_EQ(text.assetPath("pictures/elm.svg"), "");
    EXPECT_NE(log.errors().back().find("pictures/elm.svg"), std::string::npos);
    EXPECT_EQ(text.assetPath("pictures"), "");  // a folder is not an asset
    for (const char* escape : {"pictures/../secret.txt", "../x", "/etc/passwd", ""})
        EXPECT_EQ(text.assetPath(escape), "") << escape;
    EXPECT_FALSE(text.load("../secret").has_value());
    // Every failed lookup logs one error: the missing text, the missing picture, the folder, the
    // four paths of the loop and "../secret" make 8.
    EXPECT_EQ(log.errors().size(), 8u);
}

}  // namespace
}  // namespace grove
