// The sound check itself must catch what it is there to catch: a clip that clips, a silent clip,
// a DC offset, rumble under a loop, a loop whose joint jumps, and two clips that sound alike.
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

// Adds a sine (or, at 0 Hz, a constant) to every channel.
Pcm& add(Pcm& p, double hz, double amp) {
    for (auto& ch : p.channels)
        for (size_t i = 0; i < ch.size(); ++i) ch[i] += float(amp * std::cos(2 * kPi * hz * double(i) / p.rate));
    return p;
}

// Seeded white noise, each sample then mixed with the one before by `tilt` (a gentle low shelf).
Pcm noise(double seconds, double amp, double tilt, uint64_t seed) {
    Pcm p;
    soundgen::Rng rng(seed);
    const size_t n = size_t(seconds * p.rate);
    p.channels.assign(2, std::vector<float>(n));
    float prev = 0;
    for (size_t i = 0; i < n; ++i) {
        const float w = rng.white();
        p.channels[0][i] = p.channels[1][i] = float(amp * (w + tilt * prev));
        prev = w;
    }
    return p;
}

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST(SoundCheck, ACleanLoopPassesAndACutOneFails) {
    // 441 Hz fits 100 samples a period: 20 s hold whole periods, so the loop is seamless.
    const Figures clean = measure(sine(441, 20.0, 0.3));
    EXPECT_TRUE(faults(clean, true).empty());
    EXPECT_NEAR(clean.peakDb, 20 * std::log10(0.3), 0.01);
    // BS.1770's reference: a 1 kHz sine at full scale in one channel reads -3.01 LUFS. A clip
    // shorter than one 400 ms block reads the same, not as silence.
    EXPECT_NEAR(measure(sine(1000, 2.0, 0.3)).loudnessLufs, 20 * std::log10(0.3), 0.1);
    EXPECT_NEAR(measure(sine(1000, 0.3, 0.3)).loudnessLufs, 20 * std::log10(0.3), 0.1);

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

TEST(SoundCheck, DcOffsetAndRumbleAreFaults) {
    // A clean clip and a clean loop pass every rule and measure no offset or rumble.
    const Figures clean = measure(sine(441, 20.0, 0.3));
    EXPECT_LT(clean.dcPercent, 0.01);
    EXPECT_LT(clean.lowPowerPercent, 0.01);
    EXPECT_TRUE(faults(measure(sine(441, 2.0, 0.3)), false).empty());

    struct Case { double offset; bool fault; };
    for (const Case c : {Case{0.008, true}, Case{-0.008, true}, Case{0.003, false}}) {
        Pcm p = sine(441, 2.0, 0.3);
        const Figures f = measure(add(p, 0, c.offset));
        EXPECT_NEAR(f.dcPercent, std::fabs(c.offset) * 100, 0.01);
        EXPECT_EQ(has(faults(f, false), "dc offset"), c.fault) << c.offset;
    }

    // 8 Hz under a loop: as strong as the tone it is half the power, a quarter as strong 6 %.
    Pcm heavy = sine(441, 20.0, 0.3), light = sine(441, 20.0, 0.3);
    const Figures h = measure(add(heavy, 8, 0.3)), l = measure(add(light, 8, 0.075));
    EXPECT_NEAR(h.lowPowerPercent, 50, 1);
    EXPECT_NEAR(l.lowPowerPercent, 100.0 / 17, 0.5);
    EXPECT_TRUE(has(faults(h, true), "rumble"));
    EXPECT_FALSE(has(faults(l, true), "rumble"));
    EXPECT_FALSE(has(faults(h, false), "rumble")) << "a one-shot may thump";
}

TEST(SoundCheck, ClipsNearerThanFourDbAreAlike) {
    // The same noise with a slight tilt is another take of one sound; a tone is not noise.
    std::vector<Clip> clips = {{"Hiss", true, measure(noise(20.0, 0.2, 0.0, 1))},
                               {"HissTilted", true, measure(noise(20.0, 0.2, 0.6, 2))},
                               {"Tone", true, measure(sine(441, 20.0, 0.3))}};
    const double d = printDistance(clips[0].figures.print, clips[1].figures.print);
    ASSERT_GT(d, 1.0) << "the pair must be apart by more than an old, looser limit";
    ASSERT_LT(d, 4.0);
    const auto v = judge(clips);
    EXPECT_EQ(v[0].nearest, "HissTilted");
    EXPECT_EQ(v[0].faults, (std::vector<std::string>{"alike HissTilted"}));
    EXPECT_EQ(v[1].faults, (std::vector<std::string>{"alike Hiss"}));
    EXPECT_TRUE(v[2].faults.empty());
    EXPECT_GT(v[2].nearestDb, 4.0);
}

TEST(SoundCheck, PrintsTellSoundsApart) {
    const auto a = measure(sine(441, 2.0, 0.3)).print, louder = measure(sine(441, 2.0, 0.6)).print;
    const auto b = measure(sine(2205, 2.0, 0.3)).print;
    EXPECT_LT(printDistance(a, louder), 0.1);  // the same sound, only louder
    EXPECT_GT(printDistance(a, b), 5.0);
}

}  // namespace
}  // namespace soundcheck
