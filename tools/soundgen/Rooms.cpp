// Room tones: a murmur of many quiet voices with the room's own sounds, in the room's reverb.
#include <algorithm>

#include "Kit.hpp"
#include "Murmur.hpp"
#include "Recipes.hpp"

namespace soundgen {

namespace {

constexpr double kLoop = 30.0;

Stereo hum(Rng& rng, double hz, double level) {
    const size_t fade = secs(3.0);
    Biquad lp[2] = {Biquad::lowpass(hz), Biquad::lowpass(hz)};
    return crossfadeLoop(pinkBed(rng, secs(kLoop) + fade, [&](float x, size_t, int ch) {
        return float(level) * lp[ch].run(x);
    }), secs(kLoop), fade);
}

// A chair dragged on a hard floor: a juddering low squeak.
void chairScrape(Stereo& s, Rng& rng, double at, double level) {
    const double len = rng.range(0.25, 0.6), f0 = rng.range(250, 450);
    Mono m = tone(len, [=](double t) { return f0 * (1 + 0.3 * t / len); },
                  [=](double t) { return gate(t, len, 0.03, 0.08) * (0.6 + 0.4 * std::sin(2 * kPi * 45 * t)); },
                  {1.0, 0.6, 0.4, 0.3, 0.2});
    Mono grit = noiseBurst(rng, len, f0 * 3, 2.0, len);
    for (size_t i = 0; i < m.size(); ++i) m[i] += 0.5f * grit[i] * float(gate(double(i) / kRate, len, 0.03, 0.08));
    place(s, m, at, rng.range(0.2, 0.8), level, true);
}

// A cup set on a saucer, or a spoon against a cup: bright ceramic partials dying fast.
void clink(Stereo& s, Rng& rng, double at, double pan, double level) {
    const std::vector<Partial> cup = {{1.0, 0.5, 0.12}, {2.32, 0.35, 0.08}, {3.9, 0.2, 0.05}, {5.6, 0.1, 0.03}};
    place(s, strike(rng.range(2200, 3400), cup, 0.4, rng), at, pan, level, true);
}

// A page turned: a soft swish that rises and falls with a papery flutter.
void pageTurn(Stereo& s, Rng& rng, double at, double level) {
    const double len = rng.range(0.35, 0.6);
    Mono m(secs(len));
    Biquad bp = Biquad::bandpass(rng.range(2500, 4000), 0.7);
    auto flutter = smoothRandom(rng, m.size(), 0.012, 0.3, 1.0);
    for (size_t i = 0; i < m.size(); ++i) {
        const double t = double(i) / kRate;
        m[i] = bp.run(rng.white()) * float(std::pow(std::sin(kPi * t / len), 2.0) * flutter[i]);
    }
    place(s, m, at, rng.range(0.3, 0.7), level, true);
}

// A soft knock: a pencil or a book on a wooden desk, a footstep.
void knock(Stereo& s, Rng& rng, double at, double hz, double level) {
    const std::vector<Partial> wood = {{1.0, 0.6, 0.03}, {2.1, 0.3, 0.02}, {3.4, 0.15, 0.01}};
    place(s, strike(hz, wood, 0.15, rng), at, rng.range(0.2, 0.8), level, true);
}

Stereo room(Stereo s, double size, double damp, double wet) {
    processCircular(s, [&](Stereo& x) { Reverb(size, damp, wet).process(x); });
    return s;
}

}  // namespace

Stereo classroom(const Context&) {
    Rng rng(201);
    MurmurStyle style;
    style.voices = 16;
    style.pitchLo = 55;
    style.pitchHi = 95;
    style.children = true;
    style.lowpassHz = 2600;
    style.seed = 201;
    Stereo s = murmurLoop(secs(kLoop), style);
    mix(s, hum(rng, 300, 0.05), 1.0f);
    for (int k = 0; k < 7; ++k) chairScrape(s, rng, rng.uniform() * kLoop, 0.08);
    for (int k = 0; k < 30; ++k) knock(s, rng, rng.uniform() * kLoop, rng.range(700, 1400), 0.12);
    for (int k = 0; k < 4; ++k) pageTurn(s, rng, rng.uniform() * kLoop, 0.2);
    return room(s, 0.75, 0.35, 0.45);
}

Stereo coffeeshop(const Context&) {
    Rng rng(202);
    MurmurStyle style;
    style.voices = 18;
    style.pitchLo = 25;
    style.pitchHi = 65;
    style.lowpassHz = 2000;
    style.seed = 202;
    Stereo s = murmurLoop(secs(kLoop), style);
    mix(s, hum(rng, 200, 0.06), 1.0f);
    for (int k = 0; k < 22; ++k) clink(s, rng, rng.uniform() * kLoop, rng.range(0.1, 0.9), 0.05 * rng.range(0.4, 1.0));
    // A spoon stirring, twice.
    for (int stir = 0; stir < 2; ++stir) {
        const double at = rng.uniform() * kLoop, pan = rng.range(0.3, 0.7);
        for (int k = 0; k < 7; ++k) clink(s, rng, at + k * 0.22, pan, 0.025);
    }
    // The espresso machine's steam wand, once.
    {
        const double at = rng.uniform() * kLoop, len = 3.5;
        Mono steam(secs(len));
        Biquad hp = Biquad::highpass(2500), peak = Biquad::peak(4500, 2.0, 8.0);
        for (size_t i = 0; i < steam.size(); ++i)
            steam[i] = peak.run(hp.run(rng.white())) * float(gate(double(i) / kRate, len, 0.3, 0.6));
        place(s, steam, at, 0.75, 0.02, true);
    }
    for (int k = 0; k < 4; ++k) chairScrape(s, rng, rng.uniform() * kLoop, 0.05);
    return room(s, 0.6, 0.45, 0.35);
}

Stereo library(const Context&) {
    Rng rng(203);
    MurmurStyle style;
    style.voices = 3;
    style.whisper = true;
    style.lowpassHz = 3500;
    style.seed = 203;
    Stereo s = murmurLoop(secs(kLoop), style);
    gain(s, 0.35f);
    mix(s, hum(rng, 180, 0.12), 1.0f);
    for (int k = 0; k < 9; ++k) pageTurn(s, rng, rng.uniform() * kLoop, 0.12 * rng.range(0.5, 1.0));
    // Footsteps crossing the reading room.
    const double walk = rng.uniform() * kLoop;
    for (int k = 0; k < 10; ++k) knock(s, rng, walk + k * 0.55, rng.range(110, 150), 0.12);
    for (int k = 0; k < 2; ++k) knock(s, rng, rng.uniform() * kLoop, 180, 0.3);  // a book set down
    return room(s, 0.85, 0.3, 0.4);
}

}  // namespace soundgen
