/*
 * Turns an Ogg Vorbis file into a list of faults in three stages. Decoding yields planar samples,
 * measuring reduces them to plain figures, and judging holds those figures against limits and
 * against the other clips. Only the figures pass to the last stage, so each clip must be measured
 * before it is judged. The spectral print is what links clips to each other; the remaining checks
 * need one clip alone.
 */
#include "soundcheck/SoundCheck.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <complex>
#include <string>

#include "soundgen/Dsp.hpp"

namespace soundcheck {

std::optional<Pcm> decodeOgg(const std::string& path, std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        error = "not a readable Ogg Vorbis file";
        return std::nullopt;
    }
    const vorbis_info* vi = ov_info(&vf, -1);
    Pcm pcm;
    pcm.rate = int(vi->rate);
    pcm.channels.resize(size_t(vi->channels));
    int section = 0;
    for (;;) {
        float** data = nullptr;
        const long n = ov_read_float(&vf, &data, 4096, &section);
        if (n == 0) break;
        if (n < 0) {
            error = "damaged audio data";
            ov_clear(&vf);
            return std::nullopt;
        }
        // The decoder hands out pointers to its own buffers, with n frames for each channel, so
        // the samples are copied before the next read.
        for (size_t c = 0; c < pcm.channels.size(); ++c) pcm.channels[c].insert(pcm.channels[c].end(), data[c], data[c] + n);
    }
    const char* start = vorbis_comment_query(ov_comment(&vf, -1), "LOOPSTART", 0);
    const char* length = vorbis_comment_query(ov_comment(&vf, -1), "LOOPLENGTH", 0);
    ov_clear(&vf);
    if (start && length) {
        const size_t from = std::strtoul(start, nullptr, 10), count = std::strtoul(length, nullptr, 10);
        if (from + count > pcm.frames() || count == 0) {
            error = "loop tags outside the audio";
            return std::nullopt;
        }
        // Each channel is cut alike, so they stay equal in length: a start of 1000 and a length of
        // 5000 keep frames 1000 to 5999.
        for (auto& ch : pcm.channels) ch = std::vector<float>(ch.begin() + long(from), ch.begin() + long(from + count));
        pcm.loopTagged = true;
    }
    if (pcm.frames() == 0) {
        error = "no audio in the file";
        return std::nullopt;
    }
    return pcm;
}

namespace {

// Amplitude to decibels. The floor keeps silence finite, at -180 dB.
double db(double v) { return 20 * std::log10(std::max(v, 1e-9)); }

// In-place radix-2 transform without scaling. The length must be a power of two, since both the
// reordering and the doubling stages rely on halving it evenly.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Here j counts in bit-reversed order beside i; with 8 entries, 1 pairs with 4 and 3 with 6.
    // Swapping only when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double ang = -2 * soundgen::kPi / double(len);
        const std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

// Indexes wrap round the clip as in a loop, negative ones included: -5 in a clip of 44100 frames
// reads frame 44095.
double windowRms(const std::vector<float>& x, long start, long len) {
    const long n = long(x.size());
    double sum = 0;
    for (long i = start; i < start + len; ++i) {
        const double v = x[size_t(((i % n) + n) % n)];
        sum += v * v;
    }
    return std::sqrt(sum / double(len));
}

}  // namespace

Figures measure(const Pcm& pcm) {
    Figures f;
    const size_t n = pcm.frames();
    f.seconds = double(n) / pcm.rate;
    // With fewer than two frames there is no step to sort, and steps.back() below needs one. The
    // other figures keep their defaults, including an empty print.
    if (n < 2) return f;
    float peak = 0;
    std::vector<double> steps;
    steps.reserve(n * pcm.channels.size());
    for (const auto& ch : pcm.channels) {
        for (size_t i = 0; i < n; ++i) {
            peak = std::max(peak, std::fabs(ch[i]));
            if (std::fabs(ch[i]) >= 0.9999f) ++f.clippedSamples;
            if (i + 1 < n) steps.push_back(std::fabs(double(ch[i + 1]) - ch[i]));
        }
        f.jointStep = std::max(f.jointStep, std::fabs(double(ch[0]) - ch[n - 1]));
    }
    f.peakDb = db(peak);
    std::sort(steps.begin(), steps.end());
    f.innerStepMax = steps.back();
    // The index leaves about one step in a thousand above it, so a few sharp attacks don't set the
    // figure; 1,000,000 steps give index 999000.
    f.innerStepP999 = steps[std::min(steps.size() - 1, size_t(double(steps.size()) * 0.999))];

    // 20 ms levels: the jump across the joint, and the largest jump between neighbours inside.
    const long w = long(pcm.rate / 50);
    for (const auto& ch : pcm.channels) {
        const double before = db(windowRms(ch, long(n) - w, w)), after = db(windowRms(ch, 0, w));
        f.jointLevelJumpDb = std::max(f.jointLevelJumpDb, std::fabs(after - before));
        double prev = db(windowRms(ch, 0, w));
        // Windows follow one another without overlap, 882 frames each at 44100 Hz, and a shorter
        // remainder at the end is not compared.
        for (long s = w; s + w <= long(n); s += w) {
            const double cur = db(windowRms(ch, s, w));
            f.innerLevelJumpMaxDb = std::max(f.innerLevelJumpMaxDb, std::fabs(cur - prev));
            prev = cur;
        }
    }

    // DC: each channel's mean. Rumble: the power below 20 Hz against all of it, over Hann-windowed
    // 16384-frame blocks (2.7 Hz apart), so the band edge is sharp.
    for (const auto& ch : pcm.channels) {
        double sum = 0;
        for (float v : ch) sum += v;
        f.dcPercent = std::max(f.dcPercent, 100.0 * std::fabs(sum / double(n)));
    }
    {
        const size_t size = 16384;
        std::vector<std::complex<double>> buf(size);
        double low = 0, all = 0;
        for (const auto& ch : pcm.channels)
            for (size_t start = 0; start < n; start += size) {
                for (size_t i = 0; i < size; ++i) {
                    const double hann = 0.5 - 0.5 * std::cos(2 * soundgen::kPi * double(i) / double(size));
                    // The last block is filled up with zeros, so the clip's tail counts too.
                    buf[i] = start + i < n ? hann * ch[start + i] : 0.0;
                }
                fft(buf);
                for (size_t k = 0; k <= size / 2; ++k) {
                    const double p = std::norm(buf[k]);
                    all += p;
                    // At 44100 Hz this takes bins 0 to 7, the last at about 18.8 Hz. Bin 0 is
                    // included, so a DC offset also raises the rumble share.
                    if (double(k) * pcm.rate / double(size) < 20.0) low += p;
                }
            }
        f.lowPowerPercent = all > 0 ? 100.0 * low / all : 0.0;
    }

    soundgen::Stereo st(n);
    st.l = pcm.channels[0];
    // A mono clip is measured as two equal channels; channels past the second don't reach the
    // loudness or the print.
    st.r = pcm.channels.size() > 1 ? pcm.channels[1] : pcm.channels[0];
    f.loudnessLufs = soundgen::loudnessLufs(st);

    // The print: mean power in 32 log-spaced bands from 60 Hz to 16 kHz, over 2048-frame frames.
    const size_t size = 2048;
    const int bands = 32;
    // The tiny starting power keeps the logarithm finite for bands that receive no bin. At 44100
    // Hz bins lie 21.5 Hz apart, so band 1, about 71 to 85 Hz, gets none.
    std::vector<double> power(bands, 1e-12);
    std::vector<std::complex<double>> buf(size);
    // Only whole frames count here. A clip shorter than 2048 frames leaves the bands at their
    // starting power and so gets a flat print of zeros.
    for (size_t start = 0; start + size <= n; start += size) {
        for (size_t i = 0; i < size; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * soundgen::kPi * double(i) / double(size));
            buf[i] = hann * 0.5 * (double(st.l[start + i]) + st.r[start + i]);
        }
        fft(buf);
        for (size_t k = 1; k < size / 2; ++k) {
            const double hz = double(k) * pcm.rate / double(size);
            if (hz < 60 || hz >= 16000) continue;
            // Equal frequency ratios get equal widths: 1000 Hz lies 0.504 of the way up the log
            // scale, times 32 is 16.1, so band 16.
            const int b = std::min(bands - 1, int(std::log(hz / 60) / std::log(16000.0 / 60) * bands));
            power[size_t(b)] += std::norm(buf[k]);
        }
    }
    // Bands more than 60 dB under the strongest count as that floor, so a sound and the same
    // sound louder print alike.
    const double top = 10 * std::log10(*std::max_element(power.begin(), power.end()));
    double mean = 0;
    for (double& p : power) {
        p = std::max(10 * std::log10(p), top - 60);
        mean += p;
    }
    mean /= bands;
    // Taking off the mean leaves only the shape of the spectrum, since a gain adds the same number
    // of decibels to each band and to the mean.
    for (double p : power) f.print.push_back(p - mean);
    return f;
}

std::vector<std::string> faults(const Figures& f, bool loop, const Limits& limits) {
    std::vector<std::string> out;
    if (f.peakDb >= limits.peakCeilingDb || f.clippedSamples > 0) out.push_back("clips");
    if (f.loudnessLufs < limits.silentBelowLufs) out.push_back("silent");
    if (f.dcPercent > limits.maxDcPercent) out.push_back("dc offset");
    if (loop) {
        if (f.lowPowerPercent > limits.maxLoopLowPowerPercent) out.push_back("rumble");
        if (f.seconds < limits.minLoopSeconds) out.push_back("loop too short");
        // The joint is held to the clip's own texture, not a fixed limit, so a noisy clip may have
        // a larger step there than a smooth one. The level check below uses the largest inner jump
        // instead of a percentile.
        if (f.jointStep > f.innerStepP999) out.push_back("joint jumps");
        if (f.jointLevelJumpDb > f.innerLevelJumpMaxDb) out.push_back("joint level jumps");
    } else if (f.seconds < limits.minOnceSeconds || f.seconds > limits.maxOnceSeconds) {
        out.push_back("length out of range");
    }
    return out;
}

double printDistance(const std::vector<double>& a, const std::vector<double>& b) {
    // Prints that can't be compared get the same distance a Verdict starts with, so judge, which
    // needs a smaller one, doesn't pick them as nearest.
    if (a.size() != b.size() || a.empty()) return 1e9;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / double(a.size()));
}

std::vector<Verdict> judge(const std::vector<Clip>& clips, const Limits& limits) {
    std::vector<Verdict> out(clips.size());
    for (size_t i = 0; i < clips.size(); ++i) {
        Verdict& v = out[i];
        for (size_t j = 0; j < clips.size(); ++j) {
            if (j == i) continue;
            const double d = printDistance(clips[i].figures.print, clips[j].figures.print);
            // On a tie the earlier clip stays nearest. A clip with nothing to compare keeps the
            // name "-" and 1e9.
            if (d < v.nearestDb) {
                v.nearestDb = d;
                v.nearest = clips[j].name;
            }
        }
        v.faults = faults(clips[i].figures, clips[i].loop, limits);
        // Distance is the same both ways, so when one clip is marked alike, the clip it names is
        // marked as well, though perhaps with a third, nearer clip's name.
        if (v.nearestDb < limits.minPrintDistanceDb) v.faults.push_back("alike " + v.nearest);
    }
    return out;
}

}  // namespace soundcheck
