#pragma once
// Small signal-processing kit for the sound recipes: a seeded generator, filters, a reverb,
// envelopes, loop making, loudness and peak control. Everything is deterministic.
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Interleaving is left to the writer: two planar channels.
struct Stereo {
    std::vector<float> l, r;
    Stereo() = default;
    explicit Stereo(size_t frames) : l(frames, 0.0f), r(frames, 0.0f) {}
    size_t frames() const { return l.size(); }
    void resize(size_t frames) { l.resize(frames, 0.0f); r.resize(frames, 0.0f); }
};

inline size_t secs(double s) { return size_t(std::llround(s * kRate)); }

// A small, fast, seeded generator (splitmix64 seeding a xorshift128+).
class Rng {
public:
    explicit Rng(uint64_t seed);
    uint64_t next();
    double uniform();                         // 0..1
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return int(uniform() * n) % n; }
    double gauss();
    float white() { return float(uniform() * 2.0 - 1.0); }

private:
    uint64_t s0_, s1_;
};

// Robert Bristow-Johnson's biquads.
class Biquad {
public:
    struct Coeffs { double b0, b1, b2, a0, a1, a2; };
    Biquad() = default;
    explicit Biquad(const Coeffs& c)
        : b0_(c.b0 / c.a0), b1_(c.b1 / c.a0), b2_(c.b2 / c.a0), a1_(c.a1 / c.a0), a2_(c.a2 / c.a0) {}
    static Biquad lowpass(double hz, double q = 0.707);
    static Biquad highpass(double hz, double q = 0.707);
    static Biquad bandpass(double hz, double q);  // 0 dB peak
    static Biquad peak(double hz, double q, double db);
    void set(const Biquad& other);  // new coefficients, state kept (for swept filters)
    float run(float x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return float(y);
    }
    void reset() { z1_ = z2_ = 0; }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

class OnePole {
public:
    explicit OnePole(double hz = 1000) { setCutoff(hz); }
    void setCutoff(double hz) { a_ = 1.0 - std::exp(-2.0 * kPi * hz / kRate); }
    float lp(float x) { y_ += a_ * (x - y_); return float(y_); }
    float hp(float x) { return x - lp(x); }

private:
    double a_ = 0, y_ = 0;
};

// Takes the DC out of a signal (a first-order high-pass at about 15 Hz): after any saturation,
// whose uneven clipping of a lopsided wave leaves an offset.
class DcBlocker {
public:
    float run(float x) {
        y_ = x - x1_ + kPole * y_;
        x1_ = x;
        return float(y_);
    }

private:
    static constexpr double kPole = 0.99786;  // exp(-2 pi 15 / 44100)
    double x1_ = 0, y_ = 0;
};

// A fourth-order Butterworth high-pass (two biquads): takes the rumble under a noise bed away.
class Rumble {
public:
    explicit Rumble(double hz = 28)
        : a_(Biquad::highpass(hz, 0.5412)), b_(Biquad::highpass(hz, 1.3066)) {}
    float run(float x) { return b_.run(a_.run(x)); }

private:
    Biquad a_, b_;
};

// Paul Kellet's pink noise filter on white noise.
class Pink {
public:
    float run(float w);
private:
    double b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
};

// A Schroeder-Moorer room: eight damped combs and four allpasses per side, the sides detuned.
class Reverb {
public:
    Reverb(double roomSize, double damping, double wet);
    void process(Stereo& s);

private:
    struct Comb { std::vector<float> buf; size_t i = 0; float store = 0; };
    struct Allpass { std::vector<float> buf; size_t i = 0; };
    std::vector<Comb> combL_, combR_;
    std::vector<Allpass> apL_, apR_;
    float feedback_, damp_, wet_;
};

// A smooth random control signal: values at random knots, cosine-interpolated.
std::vector<float> smoothRandom(Rng& rng, size_t frames, double knotSeconds, double lo, double hi);

// Adds src into dst at a frame position; positions past the end wrap around (for loops) or drop.
void addAt(Stereo& dst, const Stereo& src, long start, float gainL, float gainR, bool wrap);
void addMonoAt(Stereo& dst, const std::vector<float>& src, long start, float gainL, float gainR, bool wrap);

// Runs a stateful process over a loop so that its state at the start is the state at the end:
// the loop goes through twice and the second pass is kept.
void processCircular(Stereo& loop, const std::function<void(Stereo&)>& process);

// A loop of `frames` from a take of frames + fade: the take's tail is crossfaded (equal power)
// into its head, so the last frame of the loop runs on into the first.
Stereo crossfadeLoop(const Stereo& take, size_t frames, size_t fade);

// Integrated loudness after ITU-R BS.1770 / EBU R 128, measured by libebur128; -120 for a clip
// too short or too quiet to have a gated block.
double loudnessLufs(const Stereo& s);
double peakDb(const Stereo& s);
// Brings the clip to the target loudness, then keeps every sample under the ceiling with a
// look-ahead limiter (smooth gain, no hard clipping). A loop is limited circularly.
void master(Stereo& s, double targetLufs, double ceilingDb, bool loop);

// Plain helpers.
float dbToGain(double db);
void fadeEdges(Stereo& s, double inSeconds, double outSeconds);
void gain(Stereo& s, float g);
void mix(Stereo& dst, const Stereo& src, float g);

}  // namespace soundgen
