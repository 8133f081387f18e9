#pragma once
// Measures a sound clip without ears: length, peak, loudness, DC offset, rumble, how its loop
// joint compares with the steps inside it, and a spectral print to tell clips apart.
#include <optional>
#include <string>
#include <vector>

namespace soundcheck {

struct Pcm {
    int rate = 44100;
    std::vector<std::vector<float>> channels;  // planar
    bool loopTagged = false;
    size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
};

// The file decoded; a file tagged LOOPSTART and LOOPLENGTH gives only that span, as a looping
// player keeps it. Nullopt with a reason when it cannot be read.
std::optional<Pcm> decodeOgg(const std::string& path, std::string& error);

struct Figures {
    double seconds = 0;
    double peakDb = -120;        // highest sample, dBFS
    double loudnessLufs = -120;  // integrated loudness (BS.1770, libebur128)
    size_t clippedSamples = 0;   // samples at full scale
    double dcPercent = 0;        // the larger channel's mean, % of full scale
    double lowPowerPercent = 0;  // share of the power below 20 Hz, %
    // The loop joint: the sample step from the last frame to the first, against the steps inside
    // (the 99.9th percentile and the largest), and the same for 20 ms levels either side.
    double jointStep = 0, innerStepP999 = 0, innerStepMax = 0;
    double jointLevelJumpDb = 0, innerLevelJumpMaxDb = 0;
    std::vector<double> print;   // band levels in dB relative to the clip's mean
};

Figures measure(const Pcm& pcm);

struct Limits {
    double peakCeilingDb = -1.0;
    double silentBelowLufs = -45.0;
    double minLoopSeconds = 20.0;
    double minOnceSeconds = 0.3;
    double maxOnceSeconds = 15.0;
    double maxDcPercent = 0.5;
    double maxLoopLowPowerPercent = 10.0;
    double minPrintDistanceDb = 4.0;  // two clips nearer than this sound alike
};

// What is wrong with a clip, one short phrase each ("clips", "silent", "joint jumps", ...);
// empty when the clip is sound.
std::vector<std::string> faults(const Figures& f, bool loop, const Limits& limits = {});

// How far apart two prints are: the RMS difference of their band levels, in dB.
double printDistance(const std::vector<double>& a, const std::vector<double>& b);

struct Clip {
    std::string name;
    bool loop = false;
    Figures figures;
};
struct Verdict {
    std::string nearest = "-";  // the other clip whose print is nearest
    double nearestDb = 1e9;
    std::vector<std::string> faults;  // the clip's own, then "alike NAME"
};
// Every clip judged on its own and against the others, in the order given.
std::vector<Verdict> judge(const std::vector<Clip>& clips, const Limits& limits = {});

}  // namespace soundcheck
