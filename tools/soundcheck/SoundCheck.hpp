#pragma once
// Measures a sound clip without ears: length, peak, loudness, how its loop joint compares with
// the steps inside it, and a spectral print to tell clips apart.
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
    double loudnessLufs = -120;  // integrated loudness (BS.1770)
    size_t clippedSamples = 0;   // samples at full scale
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
};

// What is wrong with a clip, one short phrase each ("clips", "silent", "joint jumps", ...);
// empty when the clip is sound.
std::vector<std::string> faults(const Figures& f, bool loop, const Limits& limits = {});

// How far apart two prints are: the RMS difference of their band levels, in dB.
double printDistance(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace soundcheck
