/*
 * Renders short mono events and stereo noise beds from the caller's random generator. strike, tone
 * and noiseBurst each return a new mono buffer, which place mixes into a stereo clip; pinkBed
 * makes both sides directly. The functions keep no state between calls except in the Rng, so the
 * order of calls decides which random numbers each one gets.
 */
#include "Kit.hpp"

#include <algorithm>

namespace soundgen {

Mono strike(double baseHz, const std::vector<Partial>& partials, double seconds, Rng& rng) {
    Mono out(secs(seconds), 0.0f);
    for (const Partial& p : partials) {
        const double hz = baseHz * p.ratio;
        // Partials near or above half the sample rate would alias. A skipped partial draws no
        // phase, so it also shifts later random draws.
        if (hz >= kRate * 0.45) continue;
        const double w = 2 * kPi * hz / kRate, phase = rng.range(0, 2 * kPi);
        const double k = std::exp(-1.0 / (p.decay * kRate));
        double env = p.amp;
        for (size_t i = 0; i < out.size(); ++i) {
            const double attack = std::min(1.0, double(i) / (0.001 * kRate));
            out[i] += float(env * attack * std::sin(w * double(i) + phase));
            env *= k;
        }
    }
    // Whatever still rings at the end fades over the last fifth, so nothing is cut off.
    const size_t fade = out.size() / 5;
    for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= float(double(i) / double(fade));
    return out;
}

Mono tone(double seconds, const std::function<double(double)>& hz, const std::function<double(double)>& amp,
          const std::vector<double>& harmonics) {
    Mono out(secs(seconds), 0.0f);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate, f = hz(t);
        // Phase is summed step by step, so a changing hz(t) bends the pitch without a jump in the
        // wave.
        phase += 2 * kPi * f / kRate;
        double v = 0;
        for (size_t h = 0; h < harmonics.size(); ++h)
            if (f * double(h + 1) < kRate * 0.45) v += harmonics[h] * std::sin(phase * double(h + 1));
        out[i] = float(v * amp(t));
    }
    return out;
}

double gate(double t, double length, double attack, double release) {
    if (t < 0 || t > length) return 0;
    // With length, attack and release all 0.1, the peak is only 0.5, at t = 0.05.
    return std::min({1.0, t / attack, (length - t) / release});
}

Mono noiseBurst(Rng& rng, double seconds, double centreHz, double q, double decay) {
    Mono out(secs(seconds));
    Biquad bp = Biquad::bandpass(centreHz, q);
    const double k = std::exp(-1.0 / (decay * kRate));
    double env = 1;
    for (auto& v : out) {
        v = bp.run(float(rng.white() * env));
        env *= k;
    }
    return out;
}

void place(Stereo& dst, const Mono& m, double at, double pan, double level, bool wrap) {
    // Square roots keep the power constant across the pan: 0.5 gives each side about 0.707.
    addMonoAt(dst, m, long(std::llround(at * kRate)), float(level * std::sqrt(1 - pan)),
              float(level * std::sqrt(pan)), wrap);
}

Stereo pinkBed(Rng& rng, size_t frames, const std::function<float(float, size_t, int)>& shape) {
    Stereo out(frames);
    Pink pl, pr;
    Rumble hl, hr;
    for (size_t i = 0; i < frames; ++i) {
        out.l[i] = hl.run(shape(pl.run(rng.white()), i, 0));
        out.r[i] = hr.run(shape(pr.run(rng.white()), i, 1));
    }
    return out;
}

}  // namespace soundgen
