#pragma once
// A murmur of many quiet voices: espeak-ng speaks made-up syllables at many pitches; the
// phrases are scattered over a loop, low-passed and spread, so no word can be followed.
#include "soundgen/Dsp.hpp"

namespace soundgen {

struct MurmurStyle {
    int voices = 14;          // talkers heard at once (on average)
    int pitchLo = 30, pitchHi = 70;   // espeak pitch range (0-100)
    bool children = false;    // higher, faster talkers
    bool whisper = false;     // whispering talkers
    double lowpassHz = 1800;  // muffling of the room
    unsigned seed = 1;
};

// A loop of `frames` frames (wrapped at the ends), not yet reverberated.
Stereo murmurLoop(size_t frames, const MurmurStyle& style);

}  // namespace soundgen
