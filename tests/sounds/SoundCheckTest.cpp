// The sound check itself must catch what it is there to catch: a clip that clips, a silent clip,
// a loop whose joint jumps, and two clips that are the same sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "soundcheck/SoundCheck.hpp"
#include "soundgen/Dsp.hpp"

namespace soundcheck {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A stereo tone of `seconds`; `cycles` whole periods make it loop cleanly.
Pcm sine(double hz, double seconds, double amp) {
    Pcm p;
    const size_t n = size_t(seconds * p.rate);
    p.channels.assign(2, std::vector<float>(n));
    for (size_t i = 0; i < n; ++i) p.channels[0][i] = p.channels[1][i] = float(amp * std::sin(2 * kPi * hz * double(i) / p.rate));
    return p;
}

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST(SoundCheck, ACleanLoopPassesAndACutOneFails) {
    // 441 Hz fits 100 samples a period: 20 s hold whole periods, so the loop is seamless.
    const Figures clean = measure(sine(441, 20.0, 0.3));
    EXPECT_TRUE(faults(clean, true).empty());
    EXPECT_NEAR(clean.peakDb, 20 * std::log10(0.3), 0.01);
    // BS.1770's reference: a 1 kHz sine at full scale in one channel reads -3.01 LUFS.
    EXPECT_NEAR(measure(sine(1000, 2.0, 0.3)).loudnessLufs, 20 * std::log10(0.3), 0.1);

    // Cut a quarter period early: the last sample is at the crest, the first at zero.
    Pcm cut = sine(441, 20.0, 0.3);
    for (auto& ch : cut.channels) ch.resize(ch.size() - 25);
    EXPECT_TRUE(has(faults(measure(cut), true), "joint jumps"));

    // A loop that fades out and starts at full level jumps in level across the joint.
    Pcm faded = sine(441, 20.0, 0.3);
    for (auto& ch : faded.channels)
        for (size_t i = ch.size() - 4410; i < ch.size(); ++i) ch[i] *= float(double(ch.size() - i) / 4410.0);
    EXPECT_TRUE(has(faults(measure(faded), true), "joint level jumps"));

    EXPECT_TRUE(has(faults(measure(sine(441, 5.0, 0.3)), true), "loop too short"));
}

TEST(SoundCheck, ClippingSilenceAndLengthAreFaults) {
    EXPECT_TRUE(has(faults(measure(sine(441, 2.0, 1.0)), false), "clips"));
    EXPECT_TRUE(has(faults(measure(sine(441, 2.0, 0.95)), false), "clips"));  // above -1 dBFS
    EXPECT_TRUE(faults(measure(sine(441, 2.0, 0.85)), false).empty());
    EXPECT_TRUE(has(faults(measure(sine(441, 2.0, 0.001)), false), "silent"));
    EXPECT_TRUE(has(faults(measure(sine(441, 0.1, 0.3)), false), "length out of range"));
    EXPECT_TRUE(has(faults(measure(sine(441, 20.0, 0.3)), false), "length out of range"));
}

TEST(SoundCheck, PrintsTellSoundsApart) {
    const auto a = measure(sine(441, 2.0, 0.3)).print, louder = measure(sine(441, 2.0, 0.6)).print;
    const auto b = measure(sine(2205, 2.0, 0.3)).print;
    EXPECT_LT(printDistance(a, louder), 0.1);  // the same sound, only louder
    EXPECT_GT(printDistance(a, b), 5.0);
}

}  // namespace
}  // namespace soundcheck
