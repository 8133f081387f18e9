// Ambient loops by seeded synthesis. Beds of filtered noise are made a little longer than the
// loop and crossfaded into themselves; events (drops, crackles, chirps, ticks) are placed
// around the loop, their tails wrapping into its start, so the joint cannot be heard.
#include <algorithm>

#include "Kit.hpp"
#include "Recipes.hpp"

namespace soundgen {

namespace {

constexpr double kLoop = 24.0;
const size_t kFade = secs(3.0);

// A bed of `frames + fade` frames crossfaded into a loop of `frames`.
Stereo loopedBed(Rng& rng, const std::function<float(float, size_t, int)>& shape) {
    return crossfadeLoop(pinkBed(rng, secs(kLoop) + kFade, shape), secs(kLoop), kFade);
}

// A wind bed: darkened noise whose level follows the gusts, with a soft resonance (the air
// round branches and corners) that rises in pitch as a gust builds.
Stereo wind(Rng& rng, double loHz, double hiHz, double gustSeconds, double level) {
    const size_t n = secs(kLoop) + kFade;
    auto gust = smoothRandom(rng, n, gustSeconds, 0.2, 1.0);
    Biquad bp[2] = {Biquad::bandpass(loHz, 2.5), Biquad::bandpass(loHz, 2.5)};
    Biquad lp[2] = {Biquad::lowpass(hiHz), Biquad::lowpass(hiHz)};
    OnePole dark[2] = {OnePole(300), OnePole(300)};
    // Wind is heard in the air, not felt: the body stops short of the lowest octaves.
    Biquad low[2] = {Biquad::highpass(55), Biquad::highpass(55)};
    Stereo take = pinkBed(rng, n, [&](float x, size_t i, int ch) {
        if (i % 64 == 0) bp[ch].set(Biquad::bandpass(loHz + (hiHz - loHz) * gust[i] * gust[i], 2.5));
        const float body = low[ch].run(lp[ch].run(dark[ch].lp(x) * 4.0f));
        return float(level * gust[i]) * (body + 1.5f * bp[ch].run(x));
    });
    return crossfadeLoop(take, secs(kLoop), kFade);
}

Stereo finish(Stereo s, double size, double damp, double wet) {
    processCircular(s, [&](Stereo& x) { Reverb(size, damp, wet).process(x); });
    return s;
}

// A bird's short song: a few whistled notes with glides.
void birdSong(Stereo& s, Rng& rng, double at, double pan, double level) {
    const int notes = 2 + rng.below(5);
    double t = at;
    const double base = rng.range(2500, 4500);
    for (int k = 0; k < notes; ++k) {
        const double len = rng.range(0.05, 0.16), f0 = base * rng.range(0.8, 1.25), f1 = f0 * rng.range(0.75, 1.35);
        Mono c = tone(len, [=](double u) { return f0 + (f1 - f0) * u / len; },
                      [=](double u) { return std::sin(kPi * std::clamp(u / len, 0.0, 1.0)); }, {1.0, 0.05});
        place(s, c, t, pan, level, true);
        t += len + rng.range(0.02, 0.09);
    }
}

// Field crickets: bursts of three or four pulses on a high carrier, each insect at its own rate.
void crickets(Stereo& s, Rng& rng, int count, double level) {
    for (int c = 0; c < count; ++c) {
        const double carrier = rng.range(4300, 5200), period = rng.range(0.55, 0.9), pan = rng.range(0.1, 0.9);
        const int pulses = 3 + rng.below(2);
        const double lvl = level * rng.range(0.4, 1.0);
        for (double t = rng.range(0, period); t < kLoop; t += period * rng.range(0.97, 1.03)) {
            for (int p = 0; p < pulses; ++p) {
                Mono pulse = tone(0.018, [=](double) { return carrier; },
                                  [](double u) { return std::sin(kPi * std::clamp(u / 0.018, 0.0, 1.0)); }, {1.0, 0.0, 0.1});
                place(s, pulse, t + p * 0.032, pan, lvl, true);
            }
        }
    }
}

}  // namespace

Stereo rain(const Context&) {
    Rng rng(101);
    // A steady hiss of distant rain, then drops: small bright ones everywhere, some larger and closer.
    Biquad hp[2] = {Biquad::highpass(500), Biquad::highpass(500)}, lp[2] = {Biquad::lowpass(5000), Biquad::lowpass(5000)};
    Stereo s = loopedBed(rng, [&](float x, size_t, int ch) { return 0.3f * lp[ch].run(hp[ch].run(x)); });
    for (int k = 0; k < int(kLoop * 500); ++k) {
        const double f = rng.range(2500, 7000);
        Mono d = noiseBurst(rng, 0.01, f, 4.0, 0.0015);
        place(s, d, rng.uniform() * kLoop, rng.uniform(), 0.12 * rng.range(0.2, 1.0), true);
    }
    for (int k = 0; k < int(kLoop * 25); ++k) {
        // A drop on a puddle: a click and a quick rising bubble tone.
        const double f = rng.range(1200, 3200), len = rng.range(0.012, 0.03);
        Mono d = tone(len, [=](double t) { return f * (1 + 2.5 * t); }, [=](double t) { return std::exp(-t / (len * 0.35)); },
                      {1.0});
        Mono c = noiseBurst(rng, 0.006, 5000, 1.0, 0.001);
        for (size_t i = 0; i < c.size() && i < d.size(); ++i) d[i] += c[i];
        place(s, d, rng.uniform() * kLoop, rng.uniform(), 0.14 * rng.range(0.2, 1.0), true);
    }
    return finish(s, 0.5, 0.5, 0.25);
}

namespace {

// A bubble rising in water: a sine at the bubble's resonance (about 3.3 kHz for a 1 mm radius)
// whose pitch climbs as it nears the surface, damped the faster the smaller it is.
Mono bubble(Rng& rng, double radiusMm) {
    const double f0 = 3300.0 / radiusMm;
    const double damping = 0.043 * f0 + 0.0014 * std::pow(f0, 1.5);  // 1/s
    const double rise = rng.range(0.3, 0.7) * damping, len = std::min(0.12, 5.0 / damping);
    return tone(len, [=](double t) { return f0 * (1 + rise * t); },
                [=](double t) { return std::min(1.0, t / 0.0008) * std::exp(-damping * t); }, {1.0});
}

}  // namespace

Stereo stream(const Context&) {
    Rng rng(102);
    // Water running over stones: a soft low rush, the bright fizz of broken water, gurgles of
    // bubbles in bursts, and droplets splashing back.
    const size_t n = secs(kLoop) + kFade;
    auto churn = smoothRandom(rng, n, 0.12, 0.35, 1.0), sparkle = smoothRandom(rng, n, 0.05, 0.2, 1.0);
    Biquad lp[2] = {Biquad::lowpass(700), Biquad::lowpass(700)}, hp[2] = {Biquad::highpass(120), Biquad::highpass(120)};
    Biquad bhp[2] = {Biquad::highpass(1800), Biquad::highpass(1800)}, blp[2] = {Biquad::lowpass(9000), Biquad::lowpass(9000)};
    Stereo s = crossfadeLoop(pinkBed(rng, n, [&](float x, size_t i, int ch) {
        const float rush = 0.35f * churn[i] * hp[ch].run(lp[ch].run(x));
        const float fizz = 0.35f * sparkle[i] * churn[i] * blp[ch].run(bhp[ch].run(x));
        return rush + fizz;
    }), secs(kLoop), kFade);
    // Bubbles come in gurgles: a busy moment releases a run of them from one spot.
    double t = 0;
    while (t < kLoop) {
        t += rng.range(0.04, 0.35);
        const int count = 1 + rng.below(7);
        const double pan = rng.range(0.1, 0.9);
        for (int k = 0; k < count; ++k) {
            const double radius = 0.7 + 4.5 * std::pow(rng.uniform(), 2.0);  // most are small
            place(s, bubble(rng, radius), t + k * rng.range(0.008, 0.05), pan + rng.range(-0.05, 0.05),
                  0.1 * rng.range(0.4, 1.0) * std::sqrt(radius), true);
        }
    }
    for (int k = 0; k < int(kLoop * 60); ++k) {
        Mono d = noiseBurst(rng, 0.008, rng.range(3500, 9000), 1.2, rng.range(0.0004, 0.0015));
        place(s, d, rng.uniform() * kLoop, rng.uniform(), 0.1 * rng.range(0.2, 1.0), true);
    }
    return finish(s, 0.4, 0.6, 0.15);
}

Stereo oceanShore(const Context&) {
    Rng rng(103);
    // A low surf rumble, and waves: each swells, breaks bright, and hisses back over the sand.
    Biquad lp[2] = {Biquad::lowpass(250), Biquad::lowpass(250)};
    Stereo s = loopedBed(rng, [&](float x, size_t, int ch) { return 0.5f * lp[ch].run(x); });
    const int waves = 3;
    for (int w = 0; w < waves; ++w) {
        const double at = w * kLoop / waves + rng.range(-0.8, 0.8), len = rng.range(7.5, 9.0);
        const double rise = rng.range(2.0, 2.8);
        Stereo wave(secs(len));
        Biquad f[2] = {Biquad::lowpass(400), Biquad::lowpass(400)};
        Rumble hp[2];
        Pink p[2];
        for (size_t i = 0; i < wave.frames(); ++i) {
            const double t = double(i) / kRate;
            const double env = t < rise ? std::pow(t / rise, 2.0) : std::exp(-(t - rise) / 1.8);
            if (i % 64 == 0)
                for (auto& q : f) q.set(Biquad::lowpass(300 + 5200 * env, 0.6));
            wave.l[i] = hp[0].run(float(env) * f[0].run(p[0].run(rng.white())));
            wave.r[i] = hp[1].run(float(env) * f[1].run(p[1].run(rng.white())));
        }
        addAt(s, wave, long(at * kRate), 1.6f, 1.6f, true);
    }
    return finish(s, 0.6, 0.5, 0.15);
}

Stereo windThroughTrees(const Context&) {
    Rng rng(104);
    // Gusts through branches, and leaves: tiny dry rustles, thick while a gust peaks.
    Stereo s = wind(rng, 250, 900, 2.2, 0.8);
    auto gust = smoothRandom(rng, s.frames(), 1.6, 0.0, 1.0);
    const size_t n = s.frames();
    for (size_t i = 0; i < n; i += secs(0.01)) {
        const double g = gust[i];
        const int grains = int(g * g * 3.0 + rng.uniform());
        for (int k = 0; k < grains; ++k) {
            Mono leaf = noiseBurst(rng, 0.012, rng.range(2500, 7000), 1.2, rng.range(0.001, 0.004));
            place(s, leaf, double(i) / kRate + rng.range(0, 0.01), rng.uniform(), 0.25 * rng.range(0.2, 1.0) * g, true);
        }
    }
    return finish(s, 0.5, 0.4, 0.15);
}

Stereo windWithCrickets(const Context&) {
    Rng rng(105);
    // A soft night breeze under a field of crickets.
    Stereo s = wind(rng, 180, 450, 3.0, 0.5);
    crickets(s, rng, 6, 0.08);
    return finish(s, 0.6, 0.4, 0.2);
}

Stereo wilderness(const Context&) {
    Rng rng(106);
    // Open country by day: a light breeze, birds near and far, a far woodpecker, a buzzing insect.
    Stereo s = wind(rng, 300, 1200, 2.5, 0.35);
    for (double t = 0.3; t < kLoop; t += rng.range(1.2, 2.8))
        birdSong(s, rng, t, rng.range(0.1, 0.9), 0.05 * rng.range(0.3, 1.0));
    for (int burst = 0; burst < 2; ++burst) {
        const double at = rng.range(0, kLoop);
        for (int k = 0; k < 10; ++k)
            place(s, noiseBurst(rng, 0.03, 900, 4.0, 0.006), at + k * 0.06, 0.2 + 0.6 * burst, 0.25, true);
    }
    const double at = rng.range(0, kLoop);
    Mono buzz = tone(2.5, [](double t) { return 210 + 15 * std::sin(2 * kPi * 0.8 * t); },
                     [](double t) { return std::sin(kPi * std::clamp(t / 2.5, 0.0, 1.0)); },
                     {0.3, 0.5, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1});
    place(s, buzz, at, 0.7, 0.012, true);
    return finish(s, 0.7, 0.5, 0.2);
}

Stereo fireBurning(const Context&) {
    Rng rng(107);
    // A wood fire close by: a soft, clean roar of the flames, a faint hiss, bright crackles in
    // clusters as the wood splits, a fine sizzle, and a few loud pops with a knock in them.
    const size_t n = secs(kLoop) + kFade;
    auto roar = smoothRandom(rng, n, 0.7, 0.5, 1.0), flicker = smoothRandom(rng, n, 0.08, 0.3, 1.0);
    Biquad lp[2] = {Biquad::lowpass(450, 0.6), Biquad::lowpass(450, 0.6)};
    Biquad hp[2] = {Biquad::highpass(120), Biquad::highpass(120)};
    Biquad hiss[2] = {Biquad::bandpass(4500, 0.8), Biquad::bandpass(4500, 0.8)};
    Stereo s = crossfadeLoop(pinkBed(rng, n, [&](float x, size_t i, int ch) {
        return roar[i] * (1.05f * hp[ch].run(lp[ch].run(x)) + 0.05f * flicker[i] * hiss[ch].run(x));
    }), secs(kLoop), kFade);
    // A crackle: a snap of a millisecond or less, bright, from one spot in the fire.
    auto crackle = [&](double at, double pan, double level) {
        Mono c = noiseBurst(rng, 0.01, rng.range(1200, 5000), 1.2, rng.range(0.0002, 0.0012));
        place(s, c, at, pan, level, true);
    };
    double t = 0;
    while (t < kLoop) {
        t += rng.range(0.1, 0.7);
        const int count = 2 + rng.below(10);
        const double pan = rng.range(0.15, 0.85);
        double at = t;
        for (int k = 0; k < count; ++k) {
            crackle(at, pan, rng.range(0.3, 1.0));
            at += rng.range(0.004, 0.05);
        }
    }
    for (int k = 0; k < int(kLoop * 25); ++k) crackle(rng.uniform() * kLoop, rng.uniform(), rng.range(0.04, 0.15));
    for (int k = 0; k < 12; ++k) {
        const double at = rng.uniform() * kLoop, pan = rng.range(0.3, 0.7);
        crackle(at, pan, 1.6);
        place(s, noiseBurst(rng, 0.06, rng.range(220, 420), 1.2, 0.008), at, pan, 0.9, true);
    }
    return finish(s, 0.3, 0.6, 0.1);
}

namespace {

// A clock's escapement: alternating tick and tock at an exact period that divides the loop,
// over the faint hum of the room. The ticks sit half a period off the joint.
Stereo clockLoop(Rng& rng, double period, double tickHz, double tockHz, double decay, double level) {
    Biquad lp[2] = {Biquad::lowpass(400), Biquad::lowpass(400)};
    Stereo s = loopedBed(rng, [&](float x, size_t, int ch) { return 0.01f * lp[ch].run(x); });
    const std::vector<Partial> body = {{1.0, 0.5, 1.0}, {1.48, 0.3, 0.7}, {2.3, 0.2, 0.5}};
    const long step = long(secs(period));
    const long count = long(s.frames()) / step;
    for (long k = 0; k < count; ++k) {
        const double hz = (k % 2 ? tockHz : tickHz) * rng.range(0.995, 1.005);
        std::vector<Partial> p = body;
        for (auto& q : p) q.decay *= decay;
        Mono c = strike(hz, p, 0.06, rng);
        Mono click = noiseBurst(rng, 0.01, hz * 2, 1.0, 0.0008);
        for (size_t i = 0; i < click.size(); ++i) c[i] += click[i];
        place(s, c, (double(k * step) + 0.5 * double(step)) / kRate, 0.5, level * rng.range(0.93, 1.0), true);
    }
    return finish(s, 0.3, 0.6, 0.1);
}

}  // namespace

Stereo ticking(const Context&) {
    Rng rng(108);
    return clockLoop(rng, 1.0, 2600, 2100, 0.012, 0.5);
}

Stereo fastTicking(const Context&) {
    Rng rng(109);
    return clockLoop(rng, 0.25, 3900, 3500, 0.006, 0.5);
}

}  // namespace soundgen
