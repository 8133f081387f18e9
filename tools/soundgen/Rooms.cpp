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

// A cup set down on its saucer: a ceramic knock and the short ring of both pieces.
void cupOnSaucer(Stereo& s, Rng& rng, double at, double pan, double level) {
    const std::vector<Partial> cup = {{1.0, 0.5, 0.06}, {2.32, 0.35, 0.04}, {3.9, 0.25, 0.03}, {5.6, 0.12, 0.02}};
    Mono m = strike(rng.range(1800, 2800), cup, 0.25, rng);
    Mono knock = noiseBurst(rng, 0.02, rng.range(900, 1600), 1.0, 0.003);
    for (size_t i = 0; i < knock.size(); ++i) m[i] += 0.8f * knock[i];
    place(s, m, at, pan, level, true);
    if (rng.below(2)) place(s, strike(rng.range(2600, 3600), cup, 0.2, rng), at + rng.range(0.04, 0.12), pan, level * 0.5, true);
}

// A metal spoon against the inside of a cup: a thin bright ting.
void spoon(Stereo& s, Rng& rng, double at, double pan, double level) {
    const std::vector<Partial> metal = {{1.0, 0.5, 0.05}, {2.76, 0.4, 0.035}, {5.4, 0.25, 0.02}};
    place(s, strike(rng.range(3800, 5200), metal, 0.15, rng), at, pan, level, true);
}

// The coffee grinder: a motor's buzz under the gritty crunch of the beans.
void grinder(Stereo& s, Rng& rng, double at, double len, double pan, double level) {
    Mono m = tone(len, [](double t) { return 190.0 + 8.0 * std::sin(2 * kPi * 3 * t); },
                  [=](double t) { return gate(t, len, 0.15, 0.3); }, {0.6, 0.5, 0.45, 0.35, 0.3, 0.25, 0.2, 0.2, 0.15, 0.1});
    Biquad bp = Biquad::bandpass(2400, 0.6);
    auto crunch = smoothRandom(rng, m.size(), 0.01, 0.2, 1.0);
    for (size_t i = 0; i < m.size(); ++i)
        m[i] += 0.8f * bp.run(rng.white()) * crunch[i] * float(gate(double(i) / kRate, len, 0.15, 0.3));
    place(s, m, at, pan, level, true);
}

// The espresso pump: a low vibrating drone while the shot runs.
void pump(Stereo& s, Rng& rng, double at, double len, double pan, double level) {
    Mono m = tone(len, [](double) { return 100.0; }, [=](double t) { return gate(t, len, 0.2, 0.4); },
                  {0.5, 0.6, 0.4, 0.35, 0.25, 0.2, 0.12, 0.08});
    Biquad bp = Biquad::bandpass(700, 1.0);
    for (size_t i = 0; i < m.size(); ++i) m[i] += 0.3f * bp.run(rng.white()) * float(gate(double(i) / kRate, len, 0.2, 0.4));
    place(s, m, at, pan, level, true);
}

// The steam wand in a jug of milk: a loud broad hiss that deepens into a gurgle and a
// screech as the milk stretches.
void steamWand(Stereo& s, Rng& rng, double at, double len, double pan, double level) {
    Mono m(secs(len));
    Biquad hp = Biquad::highpass(1500), pk = Biquad::peak(6000, 1.5, 6.0);
    auto flutter = smoothRandom(rng, m.size(), 0.03, 0.35, 1.0);
    double phase = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        const double t = double(i) / kRate, g = gate(t, len, 0.4, 0.8);
        phase += 2 * kPi * (2600 - 500 * t / len) / kRate;
        const double screech = 0.15 * std::sin(phase) * std::pow(std::sin(kPi * t / len), 2.0);
        m[i] = float(g * (pk.run(hp.run(rng.white())) * flutter[i] + screech));
    }
    place(s, m, at, pan, level, true);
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
    // A busy café: grown-ups talking low at many tables, further off than in a classroom; cups
    // set on saucers, spoons stirring, and the bar: the grinder, the espresso pump, the steam
    // wand frothing milk, the knock of the filter emptied.
    MurmurStyle style;
    style.voices = 22;
    style.pitchLo = 15;
    style.pitchHi = 50;
    style.lowpassHz = 1200;
    style.seed = 202;
    Stereo s = murmurLoop(secs(kLoop), style);
    gain(s, 0.8f);
    mix(s, hum(rng, 160, 0.04), 1.0f);
    // Cups and saucers all round the room.
    for (int k = 0; k < 55; ++k) cupOnSaucer(s, rng, rng.uniform() * kLoop, rng.range(0.1, 0.9), 0.07 * rng.range(0.4, 1.0));
    // Spoons stirring: quick light tings against the inside of a cup, near and far.
    for (int stir = 0; stir < 8; ++stir) {
        const double at = rng.uniform() * kLoop, pan = rng.range(0.2, 0.8), level = 0.07 * rng.range(0.5, 1.0);
        const int tings = 6 + rng.below(8);
        for (int k = 0; k < tings; ++k) spoon(s, rng, at + k * rng.range(0.16, 0.24), pan, level * rng.range(0.6, 1.0));
    }
    // The bar, on the right: grinder, then the shot, then the milk.
    const double bar = rng.uniform() * kLoop;
    grinder(s, rng, bar, 3.0, 0.8, 0.05);
    pump(s, rng, bar + 4.0, 7.0, 0.8, 0.02);
    steamWand(s, rng, bar + 12.0, 3.5, 0.75, 0.025);
    for (int k = 0; k < 3; ++k) knock(s, rng, bar + 18.5 + k * 0.25, rng.range(90, 130), 0.35);
    for (int k = 0; k < 3; ++k) chairScrape(s, rng, rng.uniform() * kLoop, 0.04);
    return room(s, 0.55, 0.5, 0.3);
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
