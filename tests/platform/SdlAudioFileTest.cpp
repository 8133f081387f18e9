/*
 * Plays real files through the SDL audio output on the dummy driver, which needs no sound
 * hardware. The test writes a valid WAV and a file that is no sound at all, then checks background
 * playback, replacement, stopping and the error logged for the bad file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "TempDir.hpp"
#include "platform/headless/RecordingLog.hpp"
#include "platform/sdl/SdlAudio.hpp"

namespace grove::testing {
namespace {

// A mono 16-bit WAV file of a quiet tone.
void writeWav(const std::string& path, int frames) {
    std::ofstream out(path, std::ios::binary);
    // Values go out in the machine's own byte order, which matches WAV's little-endian fields on a
    // little-endian host.
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus 2 per
    // frame, so 44100 frames give 88236.
    u32(36 + uint32_t(frames) * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is uncompressed PCM, followed by one channel.
    u16(1);
    u16(1);
    u32(44100);
    u32(44100 * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(uint32_t(frames) * 2);
    // A sawtooth from -2000 to 1960 that repeats every 100 frames, 441 Hz at this rate.
    for (int i = 0; i < frames; ++i) u16(uint16_t(int16_t((i % 100) * 40 - 2000)));
}

AudioClipPtr fileClip(const std::string& name, const std::string& path) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->path = path;
    return c;
}

TEST(SdlAudio, PlaysSoundFilesAndReportsOnesItCannotDecode) {
    // Must come before the SdlAudio is made, because SDL reads the variable when it picks its
    // driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir dir;
    writeWav(dir / "tone.wav", 44100);
    writeText(dir / "broken.ogg", "not a sound");
    RecordingLog log;
    SdlAudio audio(log);
    if (!audio.isOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";

    const auto tone = fileClip("tone", dir / "tone.wav");
    audio.playBackground(tone, true);
    EXPECT_TRUE(audio.backgroundPlaying());
    // Another file replaces it on the background channel.
    writeWav(dir / "other.wav", 22050);
    audio.playBackground(fileClip("other", dir / "other.wav"), true);
    EXPECT_TRUE(audio.backgroundPlaying());
    audio.stopBackground();
    EXPECT_FALSE(audio.backgroundPlaying());
    audio.playBackground(tone, true);  // decoded again after it was let go
    EXPECT_TRUE(audio.backgroundPlaying());
    audio.stopBackground();

    audio.playBackground(fileClip("broken", dir / "broken.ogg"), true);
    EXPECT_FALSE(audio.backgroundPlaying());
    bool reported = false;
    for (auto& e : log.errors()) reported |= e.find("sound 'broken' cannot be decoded") != std::string::npos;
    EXPECT_TRUE(reported);
    audio.playOneShot(fileClip("tone again", dir / "tone.wav"));  // no crash, no error
    // The one error is the broken file's; no valid clip may add another.
    EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
}  // namespace grove::testing
