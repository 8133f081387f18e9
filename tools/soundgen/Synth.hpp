#pragma once
// Renders a note list through FluidSynth and a General MIDI SoundFont.
#include <string>
#include <vector>

#include "soundgen/Dsp.hpp"

namespace soundgen {

struct Note {
    double at;       // seconds
    double length;   // seconds until note-off
    int channel;     // 0-15; channel 9 is the drum kit
    int key;         // MIDI key
    int velocity;    // 1-127
};

struct Score {
    int programs[16] = {};    // General MIDI program per channel (0-based)
    int pan[16] = {64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64};
    int volume[16] = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
    std::vector<Note> notes;
    double tail = 1.5;        // seconds rendered after the last note-off
    double reverb = 0.35;     // room level 0..1
    void add(double at, double length, int channel, int key, int velocity) {
        notes.push_back({at, length, channel, key, velocity});
    }
};

// The whole score rendered at kRate; exits the tool with a message when the SoundFont cannot load.
Stereo renderScore(const Score& score, const std::string& soundFont);

}  // namespace soundgen
