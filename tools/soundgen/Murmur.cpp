/*
 * Builds a looping crowd murmur from synthesised nonsense speech. murmurLoop starts the engine,
 * has phrase render a pool of random utterances, then scatters them over the loop until the wanted
 * density is reached, and finally scales and filters the sum. The engine hands its samples to a
 * callback that writes through one file-wide pointer, so phrases must be made one at a time.
 */
#include "Murmur.hpp"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace soundgen {

namespace {

// Set only while phrase waits for the engine; it points to that call's local buffer.
std::vector<short>* gTarget = nullptr;

int collect(short* wav, int count, espeak_EVENT*) {
    // The engine also calls with a null wav to mark the end of synthesis.
    if (wav && gTarget) gTarget->insert(gTarget->end(), wav, wav + count);
    return 0;
}

std::string syllables(Rng& rng, int words) {
    static const char* onsets[] = {"b", "d", "g", "k", "l", "m", "n", "p", "r", "s", "t", "v", "w", "h", "sh", "th", "ch", "f", "br", "st"};
    static const char* vowels[] = {"a", "e", "i", "o", "u", "ai", "ou", "ee", "oo", "ay"};
    static const char* codas[] = {"", "", "", "n", "m", "s", "t", "r", "l", "k"};
    std::string text;
    for (int w = 0; w < words; ++w) {
        const int parts = 1 + rng.below(3);
        for (int p = 0; p < parts; ++p) {
            // The bounds here and below must match the array sizes: 20, 10 and 10.
            text += onsets[rng.below(20)];
            text += vowels[rng.below(10)];
            text += codas[rng.below(10)];
        }
        text += rng.below(6) == 0 ? ", " : " ";
    }
    return text + ".";
}

// One phrase at the engine's rate, resampled to kRate with a slight speed change.
std::vector<float> phrase(Rng& rng, const MurmurStyle& style, int engineRate) {
    static const char* men[] = {"en+m1", "en+m2", "en+m3", "en+m4", "en+m5", "en+m6", "en+m7"};
    static const char* women[] = {"en+f1", "en+f2", "en+f3", "en+f4", "en+f5"};
    std::string voice = style.whisper ? (rng.below(2) ? "en+whisper" : "en+whisperf")
                                      : (rng.below(2) ? men[rng.below(7)] : women[rng.below(5)]);
    espeak_SetVoiceByName(voice.c_str());
    // The max keeps the bound at least 1 when both pitch limits are equal.
    espeak_SetParameter(espeakPITCH, style.pitchLo + rng.below(std::max(1, style.pitchHi - style.pitchLo)), 0);
    espeak_SetParameter(espeakRANGE, 30 + rng.below(50), 0);
    espeak_SetParameter(espeakRATE, (style.children ? 190 : 150) + rng.below(50), 0);
    const std::string text = syllables(rng, 4 + rng.below(8));
    std::vector<short> raw;
    gTarget = &raw;
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    // Synthesis must be finished before the pointer is cleared and raw goes out of scope.
    espeak_Synchronize();
    gTarget = nullptr;
    const double speed = rng.range(0.94, 1.06) * (style.children ? 1.12 : 1.0);
    // Input samples advanced per output sample. A speed of 1.06 reads 6% faster, which shortens
    // the phrase and raises its pitch together.
    const double step = double(engineRate) / kRate * speed;
    std::vector<float> out;
    // Linear interpolation reads raw[i + 1], so the loop stops before the last sample; fewer than
    // two samples give an empty phrase.
    for (double pos = 0; pos + 1 < double(raw.size()); pos += step) {
        const size_t i = size_t(pos);
        const double f = pos - double(i);
        out.push_back(float((raw[i] * (1 - f) + raw[i + 1] * f) / 32768.0));
    }
    return out;
}

// espeak-ng starts once per process: it does not start again after it has been terminated.
int engine() {
    static const int rate = [] {
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        // On success the return value is the engine's sample rate, which phrase needs for
        // resampling.
        if (r <= 0) {
            std::fprintf(stderr, "soundgen: espeak-ng cannot start\n");
            std::exit(1);
        }
        espeak_SetSynthCallback(collect);
        return r;
    }();
    return rate;
}

}  // namespace

Stereo murmurLoop(size_t frames, const MurmurStyle& style) {
    const int engineRate = engine();
    Rng rng(style.seed * 7919u + 17u);
    // A pool of phrases, each placed several times at other spots, pans and levels.
    std::vector<std::vector<float>> pool;
    for (int i = 0; i < style.voices * 2; ++i) pool.push_back(phrase(rng, style, engineRate));
    Stereo out(frames);
    double covered = 0;
    // Total samples to place: 16 voices need 16 times the loop length, so on average 16 phrases
    // overlap at each frame.
    const double wanted = double(style.voices) * double(frames);
    while (covered < wanted) {
        const auto& p = pool[size_t(rng.below(int(pool.size())))];
        const double pan = rng.range(0.1, 0.9);
        const double level = rng.range(0.25, 1.0);
        addMonoAt(out, p, long(rng.uniform() * double(frames)), float(level * std::sqrt(1 - pan)),
                  float(level * std::sqrt(pan)), true);
        covered += double(p.size());
    }
    // Unrelated voices add in power, so the sum grows with the square root of their number: 16
    // voices are scaled by 0.25.
    gain(out, float(1.0 / std::sqrt(double(style.voices))));
    processCircular(out, [&](Stereo& s) {
        Biquad l1 = Biquad::lowpass(style.lowpassHz), l2 = Biquad::lowpass(style.lowpassHz);
        Biquad h1 = Biquad::highpass(150), h2 = Biquad::highpass(150);
        for (size_t i = 0; i < s.frames(); ++i) {
            s.l[i] = h1.run(l1.run(s.l[i]));
            s.r[i] = h2.run(l2.run(s.r[i]));
        }
    });
    return out;
}

}  // namespace soundgen
