/*
 * Builds, filters, loops and levels planar stereo sound, mostly in place on a Stereo's two float
 * vectors. A seeded generator drives the random parts, so the same seed and the same order of
 * calls give the same samples. Filters and the reverb carry state from one sample to the next,
 * which is why loops go through processCircular, and why takes are made seamless by crossfadeLoop.
 * Levelling comes last: master measures with loudnessLufs, scales with gain and hands the result
 * to limit, repeating because limiting changes the loudness just measured.
 */
#include "soundgen/Dsp.hpp"

#include <algorithm>
#include <deque>

#include <ebur128.h>

namespace soundgen {

// Each mixBits call advances the local seed before scrambling it, so the two state words differ.
// The scramble is one-to-one, so they can't both be zero, a state the generator would never leave.
Rng::Rng(uint64_t seed) {
    auto mixBits = [&seed]() {
        uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    s0_ = mixBits();
    s1_ = mixBits();
}

uint64_t Rng::next() {
    uint64_t x = s0_;
    const uint64_t y = s1_;
    s0_ = y;
    x ^= x << 23;
    s1_ = x ^ y ^ (x >> 17) ^ (y >> 26);
    return s1_ + y;
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so 1.0 is never
// returned.
double Rng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

// Box-Muller: two uniform draws make one normal value, so each call moves the generator on by two.
// The floor on u keeps the logarithm finite and limits the result to about 7.4 either way.
double Rng::gauss() {
    const double u = std::max(uniform(), 1e-12), v = uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * kPi * v);
}

namespace {
Biquad fromCoeffs(const Biquad::Coeffs& c) { return Biquad(c); }
}  // namespace

// The cutoff is held at 0.49 of the rate, so 30000 Hz becomes 21609. Below half the rate sin(w)
// stays positive for a positive hz, which the filter needs to be stable. The Biquad constructor
// divides everything by the fourth coefficient.
Biquad Biquad::lowpass(double hz, double q) {
    const double w = 2 * kPi * std::min(hz, kRate * 0.49) / kRate, a = std::sin(w) / (2 * q), c = std::cos(w);
    return fromCoeffs({(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a});
}

Biquad Biquad::highpass(double hz, double q) {
    const double w = 2 * kPi * std::min(hz, kRate * 0.49) / kRate, a = std::sin(w) / (2 * q), c = std::cos(w);
    return fromCoeffs({(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a});
}

Biquad Biquad::bandpass(double hz, double q) {
    const double w = 2 * kPi * std::min(hz, kRate * 0.49) / kRate, a = std::sin(w) / (2 * q), c = std::cos(w);
    return fromCoeffs({a, 0, -a, 1 + a, -2 * c, 1 - a});
}

// A is the square root of the wanted gain, because it counts once above and once below the
// fraction: at +6 dB A is about 1.41 and the centre gains about 2.0. At 0 dB both halves match and
// the signal passes unchanged.
Biquad Biquad::peak(double hz, double q, double db) {
    const double A = std::pow(10.0, db / 40), w = 2 * kPi * std::min(hz, kRate * 0.49) / kRate;
    const double a = std::sin(w) / (2 * q), c = std::cos(w);
    return fromCoeffs({1 + a * A, -2 * c, 1 - a * A, 1 + a / A, -2 * c, 1 - a / A});
}

// Assigning the whole object would also replace z1_ and z2_, and that jump in the middle of a
// sweep could be heard as a click.
void Biquad::set(const Biquad& o) {
    b0_ = o.b0_; b1_ = o.b1_; b2_ = o.b2_; a1_ = o.a1_; a2_ = o.a2_;
}


float Pink::run(float w) {
    b0_ = 0.99886 * b0_ + w * 0.0555179;
    b1_ = 0.99332 * b1_ + w * 0.0750759;
    b2_ = 0.96900 * b2_ + w * 0.1538520;
    b3_ = 0.86650 * b3_ + w * 0.3104856;
    b4_ = 0.55000 * b4_ + w * 0.5329522;
    b5_ = -0.7616 * b5_ - w * 0.0168980;
    const double out = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362;
    // Stored after the sum, so b6_ adds the previous sample's share, not this one's.
    b6_ = w * 0.115926;
    return float(out * 0.11);
}

// Feedback must stay under 1 or the combs grow without end: roomSize 0.5 gives 0.84 and 1.0 gives
// 0.98. The right side's delays are 23 frames longer, so a mono input comes back different in each
// ear.
Reverb::Reverb(double roomSize, double damping, double wet)
    : feedback_(float(roomSize * 0.28 + 0.7)), damp_(float(damping * 0.4)), wet_(float(wet)) {
    static const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int aps[] = {556, 441, 341, 225};
    for (int c : combs) {
        combL_.push_back({std::vector<float>(size_t(c), 0.0f)});
        combR_.push_back({std::vector<float>(size_t(c + 23), 0.0f)});
    }
    for (int a : aps) {
        apL_.push_back({std::vector<float>(size_t(a), 0.0f)});
        apR_.push_back({std::vector<float>(size_t(a + 23), 0.0f)});
    }
}

// Combs run in parallel and are summed, then the allpasses run in series. The length is unchanged,
// so the caller must append silence first if the tail is to be heard. Delay lines are not cleared
// between calls.
void Reverb::process(Stereo& s) {
    auto side = [&](std::vector<Comb>& combs, std::vector<Allpass>& aps, float in) {
        float out = 0;
        for (auto& c : combs) {
            const float y = c.buf[c.i];
            // A one-pole low-pass inside the feedback path, so high frequencies die away faster
            // with each trip round the comb.
            c.store = y * (1 - damp_) + c.store * damp_;
            c.buf[c.i] = in + c.store * feedback_;
            if (++c.i == c.buf.size()) c.i = 0;
            out += y;
        }
        for (auto& a : aps) {
            const float b = a.buf[a.i];
            a.buf[a.i] = out + b * 0.5f;
            out = b - out;
            if (++a.i == a.buf.size()) a.i = 0;
        }
        return out;
    };
    for (size_t i = 0; i < s.frames(); ++i) {
        const float in = (s.l[i] + s.r[i]) * 0.015f;
        const float wl = side(combL_, apL_, in), wr = side(combR_, apR_, in);
        s.l[i] += wet_ * wl;
        s.r[i] += wet_ * wr;
    }
}

std::vector<float> smoothRandom(Rng& rng, size_t frames, double knotSeconds, double lo, double hi) {
    std::vector<float> out(frames);
    // At least one frame, since step is a divisor below.
    const size_t step = std::max<size_t>(1, secs(knotSeconds));
    double a = rng.range(lo, hi), b = rng.range(lo, hi);
    for (size_t i = 0; i < frames; ++i) {
        const size_t k = i % step;
        // The old target becomes the new start, so the curve has no jump; the cosine is also flat
        // at both knots, so it has no corner.
        if (k == 0 && i > 0) { a = b; b = rng.range(lo, hi); }
        const double t = double(k) / double(step);
        out[i] = float(a + (b - a) * (0.5 - 0.5 * std::cos(kPi * t)));
    }
    return out;
}

void addAt(Stereo& dst, const Stereo& src, long start, float gl, float gr, bool wrap) {
    const long n = long(dst.frames());
    for (size_t i = 0; i < src.frames(); ++i) {
        long j = start + long(i);
        // The remainder of a negative number is negative in C++, hence the second step: with n =
        // 100, j = -30 gives -30, then 70. A source longer than the loop laps it and adds onto
        // itself.
        if (wrap) j = ((j % n) + n) % n;
        else if (j < 0 || j >= n) continue;
        dst.l[size_t(j)] += src.l[i] * gl;
        dst.r[size_t(j)] += src.r[i] * gr;
    }
}

void addMonoAt(Stereo& dst, const std::vector<float>& src, long start, float gl, float gr, bool wrap) {
    const long n = long(dst.frames());
    for (size_t i = 0; i < src.size(); ++i) {
        long j = start + long(i);
        if (wrap) j = ((j % n) + n) % n;
        else if (j < 0 || j >= n) continue;
        dst.l[size_t(j)] += src[i] * gl;
        dst.r[size_t(j)] += src[i] * gr;
    }
}

// The process is called once on a buffer of 2n frames and must leave at least that many. The first
// half only warms up its state.
void processCircular(Stereo& loop, const std::function<void(Stereo&)>& process) {
    const size_t n = loop.frames();
    Stereo twice(n * 2);
    for (size_t i = 0; i < n; ++i) {
        twice.l[i] = twice.l[i + n] = loop.l[i];
        twice.r[i] = twice.r[i + n] = loop.r[i];
    }
    process(twice);
    for (size_t i = 0; i < n; ++i) {
        loop.l[i] = twice.l[i + n];
        loop.r[i] = twice.r[i + n];
    }
}

// At i = 0 the weights are 0 and 1, so the loop opens on take[frames], the very frame that follows
// its last one, take[frames - 1]. The take needs at least `frames` frames, and fade must not
// exceed `frames`.
Stereo crossfadeLoop(const Stereo& take, size_t frames, size_t fade) {
    Stereo out(frames);
    for (size_t i = 0; i < frames; ++i) {
        out.l[i] = take.l[i];
        out.r[i] = take.r[i];
    }
    for (size_t i = 0; i < fade && frames + i < take.frames(); ++i) {
        const double t = double(i) / double(fade);
        const float a = float(std::sin(0.5 * kPi * t)), b = float(std::cos(0.5 * kPi * t));
        out.l[i] = take.l[i] * a + take.l[frames + i] * b;
        out.r[i] = take.r[i] * a + take.r[frames + i] * b;
    }
    return out;
}

double loudnessLufs(const Stereo& s) {
    ebur128_state* st = ebur128_init(2, kRate, EBUR128_MODE_I);
    if (!st) return -120.0;
    // Fed in slices, interleaved as the library reads them. A clip shorter than one 400 ms
    // block is fed again until it fills one, so it reads as loud as it sounds, not as silence.
    const size_t n = s.frames(), total = n == 0 ? 0 : std::max(n, secs(0.4));
    std::vector<float> frames;
    const size_t slice = 8192;
    for (size_t pos = 0; pos < total; pos += slice) {
        const size_t count = std::min(slice, total - pos);
        frames.resize(count * 2);
        for (size_t i = 0; i < count; ++i) {
            frames[2 * i] = s.l[(pos + i) % n];
            frames[2 * i + 1] = s.r[(pos + i) % n];
        }
        ebur128_add_frames_float(st, frames.data(), count);
    }
    double lufs = -HUGE_VAL;
    const int rc = ebur128_loudness_global(st, &lufs);
    ebur128_destroy(&st);
    // Silence measures as minus infinity, which becomes the -120 that master tests for.
    return rc == EBUR128_SUCCESS && std::isfinite(lufs) ? lufs : -120.0;
}

// Reads the stored samples only, not the peaks between them. Silence gives -240 dB because of the
// floor.
double peakDb(const Stereo& s) {
    float p = 0;
    for (size_t i = 0; i < s.frames(); ++i) p = std::max({p, std::fabs(s.l[i]), std::fabs(s.r[i])});
    return 20 * std::log10(std::max(double(p), 1e-12));
}

float dbToGain(double db) { return float(std::pow(10.0, db / 20)); }

void gain(Stereo& s, float g) {
    for (auto& v : s.l) v *= g;
    for (auto& v : s.r) v *= g;
}

void mix(Stereo& dst, const Stereo& src, float g) {
    // Unlike addAt, which drops what doesn't fit, this lengthens dst.
    if (dst.frames() < src.frames()) dst.resize(src.frames());
    for (size_t i = 0; i < src.frames(); ++i) {
        dst.l[i] += src.l[i] * g;
        dst.r[i] += src.r[i] * g;
    }
}

// The outermost frame on each side becomes exactly zero. Where the two fades overlap in a short
// clip, both gains apply.
void fadeEdges(Stereo& s, double inSeconds, double outSeconds) {
    const size_t n = s.frames(), fi = std::min(n, secs(inSeconds)), fo = std::min(n, secs(outSeconds));
    for (size_t i = 0; i < fi; ++i) {
        const float g = float(double(i) / double(fi));
        s.l[i] *= g; s.r[i] *= g;
    }
    for (size_t i = 0; i < fo; ++i) {
        const float g = float(double(i) / double(fo));
        s.l[n - 1 - i] *= g; s.r[n - 1 - i] *= g;
    }
}

namespace {
void limit(Stereo& s, double ceilingDb, bool loop);
}  // namespace

void master(Stereo& s, double targetLufs, double ceilingDb, bool loop) {
    // Limiting takes a little loudness off peaky clips; a few rounds bring them back to the target.
    for (int round = 0; round < 4; ++round) {
        const double now = loudnessLufs(s);
        if (now <= -120.0) return;  // silence stays silence, not noise raised by 100 dB
        const double off = targetLufs - now;
        // The first round always runs, so the ceiling is enforced even on a clip already at its
        // target. Each gain is followed by a limit, so leaving here keeps the ceiling too.
        if (round > 0 && std::fabs(off) < 0.05) break;
        gain(s, dbToGain(off));
        limit(s, ceilingDb, loop);
    }
}

namespace {
void limit(Stereo& s, double ceilingDb, bool loop) {
    const long n = long(s.frames());
    if (n == 0) return;
    const float ceiling = dbToGain(ceilingDb);
    const long w = long(secs(0.005));
    auto at = [&](long i) -> long {
        if (loop) return ((i % n) + n) % n;
        return std::clamp(i, 0L, n - 1);
    };
    // The gain each frame needs, over frames lo..hi + w (outside the clip 1, or wrapped for a loop).
    const long lo = loop ? -2 * w : 0, hi = n + w;
    std::vector<float> need(size_t(hi - lo));
    for (long i = lo; i < hi; ++i) {
        float v = 1.0f;
        if (loop || (i >= 0 && i < n)) {
            const size_t j = size_t(at(i));
            // One gain serves both channels, taken from the louder, so the stereo image doesn't
            // shift.
            const float p = std::max(std::fabs(s.l[j]), std::fabs(s.r[j]));
            if (p > ceiling) v = ceiling / p;
        }
        need[size_t(i - lo)] = v;
    }
    // Look-ahead minimum over [i, i + w], then a moving average over [i - w, i]: the result never
    // exceeds the gain any frame needs, and it moves smoothly.
    std::vector<float> ahead(need.size(), 1.0f);
    std::deque<size_t> dq;
    // Walking backwards, the deque holds indices whose needs rise from front to back, so the front
    // is the window's minimum. Each index enters and leaves at most once, keeping the cost linear.
    for (size_t k = need.size(); k-- > 0;) {
        while (!dq.empty() && need[dq.back()] >= need[k]) dq.pop_back();
        dq.push_back(k);
        while (dq.front() > k + size_t(w)) dq.pop_front();
        ahead[k] = need[dq.front()];
    }
    std::vector<float> g(static_cast<size_t>(n));
    double sum = 0;
    // With w = 2 and needs 1, 1, 1, 0.5, 1, the minimums are 1, 0.5, 0.5, 0.5, 1 and the averages
    // at frames 1 to 3 are 0.75, 0.67 and 0.5: the gain arrives just in time. Every minimum
    // averaged at i has i in its window, so none exceeds what i needs.
    for (long i = lo; i < n; ++i) {
        sum += ahead[size_t(i - lo)];
        if (i - w - 1 >= lo) sum -= ahead[size_t(i - w - 1 - lo)];
        const long count = std::min(i - lo + 1, w + 1);
        if (i >= 0) g[size_t(i)] = float(sum / double(count));
    }
    // Slow release: the gain may drop at once but rises back over about 80 ms.
    const float rise = float(1.0 / secs(0.08));
    float cur = 1.0f;
    // A loop's first pass only finds the gain reached at its end, which the second starts from, so
    // the seam has no gain jump. This step can only lower g, so the ceiling still holds.
    for (int pass = 0; pass < (loop ? 2 : 1); ++pass)
        for (long i = 0; i < n; ++i) {
            cur = std::min(g[size_t(i)], cur + rise);
            if (pass == (loop ? 1 : 0)) g[size_t(i)] = cur;
        }
    for (long i = 0; i < n; ++i) {
        // The gain already brings peaks down to the ceiling; the clamp catches what float rounding
        // leaves above it.
        s.l[size_t(i)] = std::clamp(s.l[size_t(i)] * g[size_t(i)], -ceiling, ceiling);
        s.r[size_t(i)] = std::clamp(s.r[size_t(i)] * g[size_t(i)], -ceiling, ceiling);
    }
}

}  // namespace

}  // namespace soundgen
