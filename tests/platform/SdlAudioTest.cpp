// The SDL_mixer output on SDL's dummy audio driver (a real mixer, no speaker): background files
// stream and loop without a gap over their tagged span, one-shots overlap and are freed when
// done; and without a device the output is silent and says so once.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/TempDir.hpp"
#include "platform/headless/RecordingLog.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "soundgen/OggWriter.hpp"

namespace grove {
namespace {

using testing::TempDir;

// A 16-bit stereo WAV of a sine at `amp`, 44.1 kHz.
void writeWav(const std::string& path, double seconds, double hz, double amp) {
    const uint32_t frames = uint32_t(seconds * 44100), bytes = frames * 4;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4); u32(36 + bytes); out.write("WAVEfmt ", 8); u32(16); u16(1); u16(2); u32(44100);
    u32(44100 * 4); u16(4); u16(16); out.write("data", 4); u32(bytes);
    for (uint32_t i = 0; i < frames; ++i) {
        const auto v = int16_t(std::lround(amp * 32767 * std::sin(2 * M_PI * hz * i / 44100.0)));
        u16(uint16_t(v));
        u16(uint16_t(v));
    }
}

AudioClipPtr fileClip(const std::string& name, const std::string& path) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->path = path;
    return c;
}

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class SdlAudioOnDummy : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::create_directories(dir / "sounds");
        writeWav(dir / "sounds/A.wav", 1.0, 441, 0.5);   // 441 Hz: whole periods in 1 s
        writeWav(dir / "sounds/B.wav", 0.5, 882, 0.5);
        writeWav(dir / "sounds/Ding.wav", 0.05, 1000, 0.3);
    }
    TempDir dir;
    RecordingLog log;
};

TEST_F(SdlAudioOnDummy, BackgroundFilesStreamAndOneShotsOverlapAndAreFreed) {
    SdlAudio audio(log);
    ASSERT_TRUE(audio.isOpen()) << (log.errors().empty() ? "" : log.errors().front());

    audio.playBackground(fileClip("bgm 0", dir / "sounds/A.wav"), true);
    EXPECT_TRUE(audio.backgroundPlaying());
    EXPECT_TRUE(audio.backgroundStreaming());
    audio.playBackground(fileClip("bgm 1", dir / "sounds/B.wav"), true);  // replaces the first
    EXPECT_TRUE(audio.backgroundStreaming());
    EXPECT_EQ(audio.decodedClips(), 0u);  // a streaming loop is not held decoded

    const auto ding = fileClip("alarm 0", dir / "sounds/Ding.wav");
    for (int k = 0; k < 3; ++k) audio.playOneShot(ding);
    EXPECT_EQ(audio.decodedClips(), 3u);  // three dings at once over the loop
    EXPECT_EQ(audio.decodedBytes(), 3u * 2205 * 4);
    EXPECT_EQ(Mix_Playing(-1), 3);

    sleepMs(900);  // the dings are done and freed; the half-second loop still runs
    EXPECT_EQ(audio.decodedClips(), 0u);
    EXPECT_TRUE(audio.backgroundPlaying());

    audio.stopBackground();
    EXPECT_FALSE(audio.backgroundPlaying());
    EXPECT_FALSE(audio.backgroundStreaming());
    EXPECT_TRUE(log.errors().empty());

    audio.playOneShot(fileClip("alarm 9", dir / "sounds/Missing.ogg"));
    audio.playBackground(fileClip("bgm 9", dir / "sounds/Missing.ogg"), true);
    EXPECT_EQ(audio.decodedClips(), 0u);
    EXPECT_FALSE(audio.backgroundPlaying());
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_NE(log.errors()[0].find("sounds/Missing.ogg"), std::string::npos);
}

TEST_F(SdlAudioOnDummy, TheDeviceIsOpenOnlyWhileSomethingSounds) {
    SdlAudio audio(log);
    ASSERT_TRUE(audio.isOpen());
    EXPECT_FALSE(audio.deviceOpen()) << "no audio thread while nothing plays";
    audio.setCloseAfter(0.2);
    const auto waitClosed = [&] {
        for (int i = 0; i < 300 && audio.deviceOpen(); ++i) {
            audio.idle();
            sleepMs(10);
        }
        return !audio.deviceOpen();
    };

    // A one-shot opens it; it closes once the sound is over and a moment has passed.
    const auto ding = fileClip("alarm 0", dir / "sounds/Ding.wav");
    audio.playOneShot(ding);
    EXPECT_TRUE(audio.deviceOpen());
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.idle();
    EXPECT_TRUE(audio.deviceOpen()) << "not while the sound still plays";
    EXPECT_TRUE(waitClosed());
    EXPECT_EQ(audio.decodedClips(), 0u);

    // A loop keeps it open for as long as it plays, and it opens again for it at once.
    audio.playBackground(fileClip("bgm 0", dir / "sounds/B.wav"), true);
    EXPECT_TRUE(audio.deviceOpen());
    EXPECT_TRUE(audio.backgroundStreaming());
    for (int i = 0; i < 50; ++i) {
        audio.idle();
        sleepMs(10);
    }
    EXPECT_TRUE(audio.backgroundPlaying()) << "a playing loop is never closed under";
    audio.stopBackground();
    EXPECT_TRUE(waitClosed());

    // Sample clips kept converted play again after a reopen.
    auto tone = std::make_shared<AudioClip>();
    tone->name = "tone";
    tone->samples.assign(2205, 0.25f);
    audio.playOneShot(tone);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(waitClosed());
    audio.playOneShot(tone);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

// What the mixer puts out, taken after mixing.
std::mutex gMutex;
std::vector<int16_t> gMixed;
void capture(void*, Uint8* stream, int len) {
    std::lock_guard<std::mutex> lock(gMutex);
    const auto* s = reinterpret_cast<const int16_t*>(stream);
    gMixed.insert(gMixed.end(), s, s + len / 2);
}

void captureFor(int ms) {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        gMixed.clear();
    }
    Mix_SetPostMix(capture, nullptr);
    sleepMs(ms);
    Mix_SetPostMix(nullptr, nullptr);
}

TEST_F(SdlAudioOnDummy, ALoopRepeatsWithoutAGapOrAClick) {
    // The 1 s clip holds 441 whole periods; 3.6 s of output pass three joints.
    SdlAudio audio(log);
    ASSERT_TRUE(audio.isOpen());
    audio.playBackground(fileClip("bgm 0", dir / "sounds/A.wav"), true);
    captureFor(3600);
    audio.stopBackground();
    std::lock_guard<std::mutex> lock(gMutex);
    ASSERT_GT(gMixed.size(), size_t(44100 * 2 * 3));
    // A 441 Hz sine at half scale steps at most 2*pi*441/44100*0.5 of full scale a sample, and
    // never rests at zero for long: a gap or a click at a joint would show.
    const double maxStep = 2 * M_PI * 441 / 44100.0 * 0.5 * 32767 * 1.05 + 2;
    size_t zeros = 0, worst = 0;
    for (size_t i = 2; i < gMixed.size(); i += 2) {
        worst = std::max<size_t>(worst, size_t(std::abs(int(gMixed[i]) - int(gMixed[i - 2]))));
        zeros = gMixed[i] == 0 && gMixed[i - 2] == 0 ? zeros + 1 : zeros;
    }
    EXPECT_LE(double(worst), maxStep);
    EXPECT_LT(zeros, 4u);
}

TEST_F(SdlAudioOnDummy, ALoopFileKeepsItsTaggedSpanSoItsRhythmHolds) {
    // Half a second with a short burst every 0.1 s, stored as our loops are: padded with itself
    // and tagged. Played as a loop, the bursts must keep their 0.1 s spacing across the joint; a
    // player that looped the whole file would put the padding into the rhythm.
    soundgen::Stereo loop(22050);
    for (int b = 0; b < 5; ++b)
        for (int i = 0; i < 100; ++i)
            loop.l[size_t(b * 4410 + 2205 + i)] = loop.r[size_t(b * 4410 + 2205 + i)] =
                float(0.6 * std::sin(2 * M_PI * 3000 * i / 44100.0));
    ASSERT_TRUE(soundgen::writeOgg(loop, dir / "sounds/Bursts.ogg", 0.4f, "Bursts", 4096));
    SdlAudio audio(log);
    ASSERT_TRUE(audio.isOpen());
    audio.playBackground(fileClip("bgm 0", dir / "sounds/Bursts.ogg"), true);
    captureFor(1600);
    audio.stopBackground();
    std::lock_guard<std::mutex> lock(gMutex);
    std::vector<size_t> onsets;
    size_t quiet = 0;
    for (size_t i = 0; i < gMixed.size(); i += 2) {
        if (std::abs(gMixed[i]) > 0.25 * 32767) {
            if (quiet > 1000) onsets.push_back(i / 2);
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    ASSERT_GE(onsets.size(), 10u);  // past at least one joint
    for (size_t k = 1; k < onsets.size(); ++k) EXPECT_NEAR(double(onsets[k] - onsets[k - 1]), 4410.0, 3.0) << k;
}

TEST(SdlAudio, WithoutADeviceItIsSilentAndSaysSoOnce) {
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    TempDir dir;
    RecordingLog log;
    SdlAudio audio(log);
    EXPECT_FALSE(audio.isOpen());
    audio.playBackground(fileClip("bgm 0", "sounds/Rain.ogg"), true);
    audio.playOneShot(fileClip("alarm 0", "sounds/Beep.ogg"));
    audio.stopBackground();
    EXPECT_FALSE(audio.backgroundPlaying());
    EXPECT_EQ(audio.decodedClips(), 0u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("audio disabled: ", 0), 0u) << log.lines()[0];
}

TEST(SdlAudio, TheRenderedClipsDecode) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    RecordingLog log;
    SdlAudio audio(log);
    ASSERT_TRUE(audio.isOpen());
    const std::string sounds = GROVE_BUILD_RESOURCE_DIR "/sounds/";
    audio.playBackground(fileClip("bgm 5", sounds + "Rain.ogg"), true);
    EXPECT_TRUE(audio.backgroundStreaming());
    audio.playOneShot(fileClip("alarm 0", sounds + "Beep.ogg"));
    EXPECT_EQ(audio.decodedClips(), 1u);
    EXPECT_NEAR(double(audio.decodedBytes()), 2.45 * 44100 * 4, 44100 * 4 * 0.01);  // 2.45 s, stereo, 16-bit
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

}  // namespace
}  // namespace grove

namespace grove {
namespace {

// The gains reach the mixer: music and the background channel at the background's, the
// one-shots' channels at theirs (the alarm's channel stays at full, its gain glides inside); set while the device is closed, they hold once it opens.
TEST_F(SdlAudioOnDummy, GainsReachTheMixerPerStreamAndOutliveAClosedDevice) {
    SdlAudio audio(log);
    ASSERT_TRUE(audio.isOpen());
    audio.setBackgroundGain(0.5);
    audio.setOneShotGain(0.25);
    EXPECT_FALSE(audio.deviceOpen());
    audio.playBackground(fileClip("bgm 0", dir / "sounds/A.wav"), true);
    audio.playOneShot(fileClip("alarm 0", dir / "sounds/Ding.wav"));
    ASSERT_TRUE(audio.deviceOpen());
    EXPECT_TRUE(audio.oneShotPlaying());
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    EXPECT_EQ(Mix_Volume(SdlAudio::kAlarmChannel, -1), MIX_MAX_VOLUME);
    for (int c = SdlAudio::kFirstOneShotChannel; c < SdlAudio::kMixChannels; ++c) EXPECT_EQ(Mix_Volume(c, -1), 32) << c;
    audio.setBackgroundGain(2.0);  // past full reads as full
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    sleepMs(300);
    EXPECT_FALSE(audio.oneShotPlaying()) << "the ding is over";
    audio.stopBackground();
}

}  // namespace
}  // namespace grove

namespace grove {
namespace {

// The ringing alarm's stream: its clip loops on a channel of its own, which a burst of one-shots
// does not take, at its own gain; a new gain glides in without a click; the device opens for it
// and closes once it stops.
TEST_F(SdlAudioOnDummy, TheAlarmLoopsOnItsOwnChannelAtItsGainWhichGlidesInWithoutAClick) {
    SdlAudio audio(log);
    ASSERT_TRUE(audio.isOpen());
    audio.setCloseAfter(0.2);
    audio.setAlarmGain(0.25);
    EXPECT_FALSE(audio.deviceOpen());
    audio.playAlarmLoop(fileClip("alarm 0", dir / "sounds/A.wav"));  // 1 s of 441 Hz at half scale
    ASSERT_TRUE(audio.alarmLoopPlaying());
    const auto ding = fileClip("alarm 1", dir / "sounds/Ding.wav");
    for (int k = 0; k < SdlAudio::kMixChannels; ++k) audio.playOneShot(ding);
    EXPECT_EQ(Mix_Playing(SdlAudio::kAlarmChannel), 1) << "the one-shots took every channel but the alarm's";
    EXPECT_FALSE(audio.backgroundPlaying());
    sleepMs(200);  // the dings are over

    // Past the loop's joint, then the gain goes up to full during the capture.
    {
        std::lock_guard<std::mutex> lock(gMutex);
        gMixed.clear();
    }
    Mix_SetPostMix(capture, nullptr);
    sleepMs(1000);
    audio.setAlarmGain(1.0);
    sleepMs(400);
    Mix_SetPostMix(nullptr, nullptr);
    EXPECT_TRUE(audio.alarmLoopPlaying()) << "past its end, it goes on";
    std::vector<int16_t> left;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        for (size_t i = 0; i < gMixed.size(); i += 2) left.push_back(gMixed[i]);
    }
    ASSERT_GT(left.size(), size_t(44100 * 1.2));
    const auto peak = [&](size_t from, size_t to) {
        int p = 0;
        for (size_t i = from; i < to; ++i) p = std::max(p, std::abs(int(left[i])));
        return p;
    };
    EXPECT_NEAR(peak(0, 22050), 0.25 * 0.5 * 32767, 0.25 * 0.5 * 32767 * 0.03) << "at its gain";
    EXPECT_NEAR(peak(left.size() - 4410, left.size()), 0.5 * 32767, 0.5 * 32767 * 0.03) << "then at full";
    // A sine of this pitch steps at most 2*pi*441/44100*0.5 of full scale a sample; the glide
    // adds little to that, where a jump of the gain or a gap at the joint would add thousands.
    const double maxStep = 2 * M_PI * 441 / 44100.0 * 0.5 * 32767 * 1.05 + 32767 * 0.5 / (SdlAudio::AlarmGlideSeconds * 44100) + 2;
    size_t worst = 0, zeros = 0;
    for (size_t i = 1; i < left.size(); ++i) {
        worst = std::max<size_t>(worst, size_t(std::abs(int(left[i]) - int(left[i - 1]))));
        zeros = left[i] == 0 && left[i - 1] == 0 ? zeros + 1 : zeros;
    }
    EXPECT_LE(double(worst), maxStep);
    EXPECT_LT(zeros, 4u);
    // The rise to full, 5 ms at a time (two periods and more): it climbs over several windows.
    int rise = 0;
    for (size_t w = 220; w + 220 <= left.size(); w += 220) rise = std::max(rise, peak(w, w + 220) - peak(w - 220, w));
    EXPECT_LT(rise, 0.75 * 0.5 * 32767 * 0.3) << "the gain jumped";

    // Stopping the one-shots (a preview) leaves the alarm sounding.
    audio.playOneShot(ding);
    audio.stopOneShots();
    EXPECT_FALSE(audio.oneShotPlaying());
    EXPECT_TRUE(audio.alarmLoopPlaying()) << "the one-shots' stop halted the alarm";

    audio.stopAlarmLoop();
    EXPECT_FALSE(audio.alarmLoopPlaying());
    for (int i = 0; i < 300 && audio.deviceOpen(); ++i) {
        audio.idle();
        sleepMs(10);
    }
    EXPECT_FALSE(audio.deviceOpen()) << "closed again once silent";
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

}  // namespace
}  // namespace grove
