#pragma once
// Every clip the app ships, by its file name. A loop's length is its own; a one-shot ends by itself.
#include <string>
#include <vector>

#include "soundgen/Dsp.hpp"

namespace soundgen {

struct Context {
    std::string soundFont;
};

struct Recipe {
    const char* name;
    bool loop;
    Stereo (*make)(const Context&);
    double loudnessOffsetDb = 0;  // against the common target: a quiet room stays quiet
};

const std::vector<Recipe>& recipes();

// Effects made by our own synthesis.
Stereo beep(const Context&);
Stereo beeps(const Context&);
Stereo bell2(const Context&);
Stereo bicycleBell(const Context&);
Stereo birdcall(const Context&);
Stereo carHorn(const Context&);
Stereo clownHorn(const Context&);
Stereo cockCrow(const Context&);
Stereo cuckoo(const Context&);
Stereo partyHorn(const Context&);
Stereo satellite(const Context&);
Stereo schoolBell(const Context&);
Stereo toyNoisemakerHonk(const Context&);
Stereo whistle(const Context&);
Stereo windChimes(const Context&);
Stereo windUp(const Context&);

// Instrument clips from note lists, through FluidSynth.
Stereo bell1(const Context&);
Stereo drumCymbalCrash(const Context&);
Stereo fanfare(const Context&);
Stereo music1(const Context&);
Stereo music2(const Context&);
Stereo music3(const Context&);
Stereo percussion(const Context&);
Stereo pianoMusic(const Context&);
Stereo ringTone(const Context&);
Stereo victory(const Context&);

// Ambient loops.
Stereo fireBurning(const Context&);
Stereo oceanShore(const Context&);
Stereo rain(const Context&);
Stereo stream(const Context&);
Stereo ticking(const Context&);
Stereo wilderness(const Context&);
Stereo windThroughTrees(const Context&);
Stereo windWithCrickets(const Context&);
Stereo fastTicking(const Context&);

// Room tones.
Stereo classroom(const Context&);
Stereo coffeeshop(const Context&);
Stereo library(const Context&);

}  // namespace soundgen
