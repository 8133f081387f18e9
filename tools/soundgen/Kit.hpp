#pragma once
// Building blocks shared by the recipes: struck partials, tones, chirps, filtered noise, events.
#include <functional>
#include <string>
#include <vector>

#include "soundgen/Dsp.hpp"

namespace soundgen {

using Mono = std::vector<float>;

struct Partial {
    double ratio;   // of the base frequency
    double amp;
    double decay;   // seconds to fall by 1/e
};

// A struck resonant object (bell, chime, cup, tube): decaying sines, with a soft 1 ms attack.
Mono strike(double baseHz, const std::vector<Partial>& partials, double seconds, Rng& rng);

// A tone whose frequency follows hz(t) and whose level follows amp(t); `harmonics` gives the
// level of harmonics 1, 2, 3, ...
Mono tone(double seconds, const std::function<double(double)>& hz, const std::function<double(double)>& amp,
          const std::vector<double>& harmonics);

// Attack-sustain-release gate (seconds).
double gate(double t, double length, double attack, double release);

// White noise through a band-pass, shaped by an exponential decay: clicks, drops, crackles.
Mono noiseBurst(Rng& rng, double seconds, double centreHz, double q, double decay);

// Places a mono event into a stereo buffer at a time in seconds with a pan 0 (left) .. 1 (right).
void place(Stereo& dst, const Mono& m, double at, double pan, double level, bool wrap);

// A noise bed: `frames` of pink noise per side (independent sides), each side filtered by `shape`,
// then high-passed at 28 Hz: a bed is heard, never felt as rumble or as a moving offset.
Stereo pinkBed(Rng& rng, size_t frames, const std::function<float(float, size_t, int)>& shape);

}  // namespace soundgen
