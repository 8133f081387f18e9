// Alarm effects made by our own synthesis: tones, struck partials, horns, whistles, calls.
#include <algorithm>

#include "Kit.hpp"
#include "Recipes.hpp"

namespace soundgen {

namespace {

Stereo withRoom(Stereo s, double size, double damp, double wet) {
    s.resize(s.frames() + secs(1.2));
    Reverb(size, damp, wet).process(s);
    return s;
}

// A buzzy horn voice: a band-limited sawtooth through formants, softly saturated.
Mono hornVoice(double seconds, const std::function<double(double)>& hz, const std::function<double(double)>& amp,
               std::vector<std::pair<double, double>> formants, double drive, double bright) {
    std::vector<double> harm;
    for (int h = 1; h <= 40; ++h) harm.push_back(std::pow(double(h), -bright));
    Mono raw = tone(seconds, hz, amp, harm);
    Mono out(raw.size(), 0.0f);
    for (auto [f, q] : formants) {
        Biquad bp = Biquad::bandpass(f, q);
        for (size_t i = 0; i < raw.size(); ++i) out[i] += bp.run(raw[i]);
    }
    DcBlocker dc;
    for (size_t i = 0; i < raw.size(); ++i) out[i] = dc.run(float(std::tanh(drive * (out[i] + 0.15 * raw[i]))));
    return out;
}

}  // namespace

Stereo beep(const Context&) {
    Stereo s(secs(2.8));
    Rng rng(1);
    for (int k = 0; k < 3; ++k) {
        Mono b = tone(0.5, [](double) { return 1000.0; }, [](double t) { return gate(t, 0.5, 0.005, 0.01); },
                      {1.0, 0.0, 0.08});
        place(s, b, 0.1 + k * 0.9, 0.5, 0.5, false);
    }
    return s;
}

Stereo beeps(const Context&) {
    Stereo s(secs(4.2));
    // A piezo alarm: four quick beeps, a pause, again.
    for (int group = 0; group < 4; ++group)
        for (int k = 0; k < 4; ++k) {
            Mono b = tone(0.07, [](double) { return 2730.0; }, [](double t) { return gate(t, 0.07, 0.002, 0.004); },
                          {1.0, 0.0, 0.3, 0.0, 0.12});
            place(s, b, 0.1 + group * 1.0 + k * 0.13, 0.5, 0.5, false);
        }
    return s;
}

Stereo bell2(const Context&) {
    // A tower bell tolling three times: hum, prime, tierce, quint, nominal and upper partials.
    Rng rng(2);
    const std::vector<Partial> bell = {{0.5, 0.35, 4.5}, {1.0, 0.5, 3.0}, {1.19, 0.45, 2.2}, {1.5, 0.25, 1.8},
                                       {2.0, 0.6, 1.6},  {2.005, 0.3, 1.5}, {2.51, 0.25, 0.9}, {2.66, 0.2, 0.8},
                                       {3.01, 0.18, 0.6}, {4.07, 0.12, 0.4}, {5.2, 0.05, 0.25}};
    Stereo s(secs(11.5));
    for (int k = 0; k < 3; ++k) place(s, strike(233.0, bell, 7.5, rng), 0.05 + k * 1.9, 0.45 + 0.05 * k, 0.3, false);
    return withRoom(s, 0.8, 0.3, 0.25);
}

Stereo bicycleBell(const Context&) {
    // A thumb-lever dome bell: a fast run of clapper hits, twice, then one clear ding.
    Rng rng(3);
    const std::vector<Partial> dome = {{1.0, 0.6, 0.9}, {1.505, 0.35, 0.6}, {2.09, 0.25, 0.45}, {2.61, 0.15, 0.3},
                                       {3.22, 0.1, 0.2}};
    Stereo s(secs(3.6));
    for (int ring = 0; ring < 2; ++ring)
        for (int k = 0; k < 9; ++k)
            place(s, strike(2093.0, dome, 1.4, rng), 0.05 + ring * 0.9 + k / 19.0, 0.5, 0.12 * rng.range(0.6, 1.0), false);
    place(s, strike(2093.0, dome, 1.6, rng), 1.95, 0.5, 0.16, false);
    return s;
}

Stereo birdcall(const Context&) {
    // A songbird: a rising whistle, two falling chirps, then a quick trill.
    Rng rng(4);
    Stereo s(secs(3.4));
    auto chirp = [&](double at, double len, double f0, double f1, double curve, double level) {
        Mono c = tone(len, [=](double t) { return f0 + (f1 - f0) * std::pow(t / len, curve); },
                      [=](double t) { return std::pow(std::sin(kPi * std::clamp(t / len, 0.0, 1.0)), 1.5); },
                      {1.0, 0.06, 0.02});
        place(s, c, at, 0.55, level, false);
    };
    chirp(0.05, 0.32, 2600, 4200, 0.7, 0.30);
    chirp(0.50, 0.09, 5200, 3300, 1.0, 0.28);
    chirp(0.65, 0.09, 5200, 3300, 1.0, 0.28);
    for (int k = 0; k < 9; ++k) chirp(0.95 + k * 0.055, 0.045, 3800 + 300 * (k % 2), 4600, 0.5, 0.22);
    chirp(1.6, 0.35, 3000, 4400, 0.6, 0.30);
    chirp(2.1, 0.09, 5200, 3300, 1.0, 0.26);
    chirp(2.25, 0.09, 5200, 3100, 1.0, 0.26);
    for (int k = 0; k < 6; ++k) chirp(2.45 + k * 0.06, 0.05, 4000, 4800, 0.5, 0.2);
    return withRoom(s, 0.5, 0.6, 0.12);
}

Stereo carHorn(const Context&) {
    // Two electric horns a third apart, a short and a long blast.
    Stereo s(secs(2.2));
    auto blast = [&](double at, double len) {
        for (double f : {415.0, 519.0}) {
            Mono h = hornVoice(len, [=](double t) { return f * (1 + 0.002 * std::sin(2 * kPi * 6 * t)); },
                               [=](double t) { return gate(t, len, 0.015, 0.04); },
                               {{1100, 1.5}, {2300, 2.0}, {3400, 3.0}}, 3.0, 0.9);
            place(s, h, at, 0.5, 0.35, false);
        }
    };
    blast(0.05, 0.28);
    blast(0.5, 0.95);
    return s;
}

Stereo clownHorn(const Context&) {
    // A rubber bulb horn: the pitch jumps up as the bulb is squeezed, a nasal reed honk.
    Stereo s(secs(2.0));
    auto honk = [&](double at, double len, double base) {
        Mono h = hornVoice(len,
                           [=](double t) { return base * (0.78 + 0.22 * std::min(1.0, t / 0.05)) * (1 - 0.05 * t / len); },
                           [=](double t) { return gate(t, len, 0.02, 0.06); },
                           {{750, 3.0}, {1600, 4.0}, {2800, 5.0}}, 4.0, 0.6);
        place(s, h, at, 0.5, 0.4, false);
    };
    honk(0.05, 0.32, 340);
    honk(0.55, 0.45, 300);
    return s;
}

Stereo cockCrow(const Context&) {
    // "Cock-a-doodle-doo": four voiced syllables on a rough, bright voice with a long falling end.
    Rng rng(5);
    Stereo s(secs(3.2));
    struct Syl { double at, len, f0, f1, vib; };
    const Syl syls[] = {{0.05, 0.16, 520, 640, 0}, {0.25, 0.13, 650, 700, 0}, {0.42, 0.30, 700, 830, 0.01},
                        {0.76, 1.05, 840, 560, 0.02}};
    for (const Syl& y : syls) {
        Mono raw = tone(y.len,
                        [=](double t) {
                            const double u = t / y.len;
                            return (y.f0 + (y.f1 - y.f0) * u * u) * (1 + y.vib * std::sin(2 * kPi * 7 * t));
                        },
                        [=](double t) {
                            return gate(t, y.len, 0.02, 0.08) * (0.75 + 0.25 * std::sin(2 * kPi * 38 * t));
                        },
                        {1.0, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.15, 0.1, 0.08});
        Mono out(raw.size(), 0.0f);
        Biquad f1 = Biquad::bandpass(1500, 2.0), f2 = Biquad::bandpass(2600, 3.0), f3 = Biquad::bandpass(3800, 4.0);
        Biquad hiss = Biquad::bandpass(3000, 1.0);
        DcBlocker dc;
        for (size_t i = 0; i < raw.size(); ++i) {
            const double env = std::fabs(raw[i]);
            out[i] = f1.run(raw[i]) + 0.7f * f2.run(raw[i]) + 0.4f * f3.run(raw[i]) +
                     float(0.08 * env) * hiss.run(rng.white());
            out[i] = dc.run(float(std::tanh(2.0 * out[i])));
        }
        place(s, out, y.at, 0.5, 0.5, false);
    }
    return withRoom(s, 0.4, 0.5, 0.15);
}

Stereo cuckoo(const Context&) {
    // A cuckoo clock: a small wooden click, then the two-pipe call, three times.
    Rng rng(6);
    Stereo s(secs(3.4));
    auto pipe = [&](double at, double hz, double len) {
        Mono p = tone(len, [=](double) { return hz; }, [=](double t) { return gate(t, len, 0.02, 0.12); },
                      {1.0, 0.25, 0.1, 0.04});
        Mono breath = noiseBurst(rng, len, hz, 8.0, len);
        for (size_t i = 0; i < p.size(); ++i) p[i] += 0.4f * breath[i] * float(gate(double(i) / kRate, len, 0.02, 0.12));
        place(s, p, at, 0.5, 0.4, false);
    };
    for (int k = 0; k < 3; ++k) {
        const double t = 0.05 + k * 1.05;
        place(s, noiseBurst(rng, 0.03, 1800, 3.0, 0.004), t, 0.5, 0.6, false);
        pipe(t + 0.08, 784.0, 0.26);  // G5
        pipe(t + 0.42, 622.3, 0.38);  // D#5
    }
    return withRoom(s, 0.5, 0.5, 0.15);
}

Stereo partyHorn(const Context&) {
    // A party blower: a paper reed that buzzes, its pitch climbing as the tube unrolls.
    Rng rng(7);
    Stereo s(secs(2.4));
    auto blow = [&](double at, double len) {
        Mono h = hornVoice(len,
                           [=](double t) {
                               return (330 + 90 * std::min(1.0, t / 0.25)) * (1 + 0.01 * std::sin(2 * kPi * 11 * t));
                           },
                           [=](double t) { return gate(t, len, 0.03, 0.1) * (0.8 + 0.2 * std::sin(2 * kPi * 23 * t)); },
                           {{650, 2.0}, {1250, 3.0}, {2600, 3.0}}, 5.0, 0.35);
        Mono rasp = noiseBurst(rng, len, 2400, 1.0, 10.0);
        for (size_t i = 0; i < h.size(); ++i) h[i] += 0.08f * rasp[i] * float(gate(double(i) / kRate, len, 0.03, 0.1));
        place(s, h, at, 0.5, 0.4, false);
    };
    blow(0.05, 0.55);
    blow(0.8, 1.2);
    return s;
}

Stereo satellite(const Context&) {
    // A satellite's telemetry: steady radio beeps drifting in pitch, over shortwave static.
    Rng rng(8);
    const double len = 5.5;
    Stereo s(secs(len));
    Biquad band = Biquad::bandpass(1400, 0.5), band2 = Biquad::bandpass(1400, 0.5);
    auto fade = smoothRandom(rng, s.frames(), 0.4, 0.5, 1.0);
    for (size_t i = 0; i < s.frames(); ++i) {
        s.l[i] = 0.03f * band.run(rng.white()) * fade[i];
        s.r[i] = 0.03f * band2.run(rng.white()) * fade[i];
    }
    for (int k = 0; k < 9; ++k) {
        const double at = 0.2 + k * 0.6;
        Mono b = tone(0.3, [=](double t) { return 1180.0 - 30.0 * (at + t) / len; },
                      [](double t) { return gate(t, 0.3, 0.004, 0.006); }, {1.0, 0.35, 0.2, 0.1});
        place(s, b, at, 0.5, 0.35, false);
    }
    fadeEdges(s, 0.15, 0.3);
    return s;
}

Stereo schoolBell(const Context&) {
    // An electric school bell: a hammer on a trembler beats a steel gong sixteen times a second
    // for three seconds, then the gong rings on alone. The hammer rests on the gong between
    // blows and damps it, so each blow starts bright and dies before the next: the blows are
    // heard one by one, each with the tick of the hammer in it.
    Rng rng(9);
    const double base = 1245.0;
    const std::vector<Partial> damped = {{1.0, 0.55, 0.045}, {2.32, 0.45, 0.03}, {4.25, 0.3, 0.018},
                                         {6.63, 0.18, 0.012}, {9.38, 0.08, 0.008}};
    const std::vector<Partial> ringing = {{1.0, 0.5, 1.3}, {2.32, 0.35, 0.8}, {4.25, 0.2, 0.45}, {6.63, 0.08, 0.25}};
    Stereo s(secs(5.0));
    const double blow = 1.0 / 16.0, stop = 3.05;
    double t = 0.05;
    for (int k = 0; t < stop; ++k) {
        const double level = 0.12 * (k % 2 ? 0.8 : 1.0) * rng.range(0.85, 1.0);
        place(s, strike(base, damped, 0.08, rng), t, 0.5, level, false);
        place(s, noiseBurst(rng, 0.006, 5200, 0.9, 0.0006), t, 0.5, level * 2.2, false);
        t += blow * rng.range(0.97, 1.03);
    }
    // The last blow, once the current stops: the gong rings free.
    place(s, strike(base, ringing, 1.9, rng), t, 0.5, 0.09, false);
    place(s, noiseBurst(rng, 0.006, 5200, 0.9, 0.0006), t, 0.5, 0.2, false);
    return withRoom(s, 0.6, 0.4, 0.2);
}

Stereo toyNoisemakerHonk(const Context&) {
    // A squeezed plastic toy horn: three quick high honks and a longer one, falling at the end.
    Stereo s(secs(2.0));
    auto honk = [&](double at, double len, double base) {
        Mono h = hornVoice(len, [=](double t) { return base * (1.0 - 0.18 * t / len); },
                           [=](double t) { return gate(t, len, 0.008, 0.03); },
                           {{1800, 4.0}, {3200, 5.0}}, 6.0, 0.25);
        place(s, h, at, 0.5, 0.35, false);
    };
    honk(0.05, 0.12, 760);
    honk(0.25, 0.12, 760);
    honk(0.45, 0.12, 760);
    honk(0.7, 0.55, 800);
    return s;
}

Stereo whistle(const Context&) {
    // A referee's pea whistle: a shrill tone warbled by the pea, a short and a long blast.
    Rng rng(10);
    Stereo s(secs(2.4));
    auto blast = [&](double at, double len) {
        Mono w = tone(len, [=](double t) { return 2950.0 + 170.0 * std::sin(2 * kPi * 38 * t); },
                      [=](double t) { return gate(t, len, 0.02, 0.05) * (0.8 + 0.2 * std::sin(2 * kPi * 38 * t + 1)); },
                      {1.0, 0.12, 0.05});
        Mono air = noiseBurst(rng, len, 3000, 2.0, 10.0);
        for (size_t i = 0; i < w.size(); ++i) w[i] += 0.25f * air[i] * float(gate(double(i) / kRate, len, 0.02, 0.05));
        place(s, w, at, 0.5, 0.35, false);
    };
    blast(0.05, 0.25);
    blast(0.45, 1.2);
    return withRoom(s, 0.5, 0.5, 0.1);
}

Stereo windChimes(const Context&) {
    // Five aluminium tubes on a pentatonic scale, struck by the breeze in little clusters.
    Rng rng(11);
    const double notes[] = {1046.5, 1174.7, 1318.5, 1568.0, 1760.0};
    const std::vector<Partial> tube = {{1.0, 0.5, 2.2}, {2.76, 0.3, 1.2}, {5.40, 0.15, 0.6}, {8.93, 0.06, 0.3}};
    Stereo s(secs(7.5));
    double t = 0.05;
    while (t < 4.8) {
        const int hits = 2 + rng.below(3);
        for (int h = 0; h < hits; ++h) {
            const int k = rng.below(5);
            place(s, strike(notes[k], tube, 2.6, rng), t + h * rng.range(0.06, 0.14), 0.15 + 0.7 * k / 4.0,
                  0.12 * rng.range(0.5, 1.0), false);
        }
        t += rng.range(0.45, 0.9);
    }
    return withRoom(s, 0.7, 0.2, 0.2);
}

Stereo windUp(const Context&) {
    // Winding a clockwork key: runs of ratchet clicks, each turn a little slower.
    Rng rng(12);
    Stereo s(secs(3.4));
    const std::vector<Partial> pawl = {{1.0, 0.5, 0.006}, {1.7, 0.3, 0.004}, {2.9, 0.2, 0.003}};
    double t = 0.05;
    for (int turn = 0; turn < 4; ++turn) {
        const double rate = 26.0 - turn * 2.0;
        for (int k = 0; k < 12; ++k) {
            Mono c = strike(2300.0 + rng.range(-60, 60), pawl, 0.03, rng);
            Mono n = noiseBurst(rng, 0.02, 4500, 1.5, 0.002);
            for (size_t i = 0; i < c.size() && i < n.size(); ++i) c[i] += 0.8f * n[i];
            place(s, c, t + k / rate, 0.5, 0.5 * rng.range(0.7, 1.0), false);
        }
        t += 12 / rate + 0.28;
    }
    return s;
}

}  // namespace soundgen
