// Alarm clips played by General MIDI instruments from note lists we wrote.
#include <initializer_list>

#include "Recipes.hpp"
#include "Synth.hpp"

namespace soundgen {

namespace {

// MIDI keys: C4 is 60.
enum Key { C3 = 48, D3 = 50, E3 = 52, F3 = 53, G3 = 55, A3 = 57, B3 = 59,
           C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69, B4 = 71,
           C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83, C6 = 84, D6 = 86, E6 = 88, G6 = 91 };
enum Drum { Kick = 36, Snare = 38, ClosedHat = 42, Crash = 49, Crash2 = 57, Ride = 51,
            TomLow = 41, TomLowMid = 45, TomMid = 47, TomHighMid = 48, TomHigh = 50,
            BongoHigh = 60, BongoLow = 61, CongaMute = 62, CongaHigh = 63, CongaLow = 64,
            Claves = 75, Maracas = 70, Cowbell = 56, Shaker = 82 };

// A melody line: keys with lengths in beats; 0 is a rest.
void line(Score& s, int channel, double start, double beat, std::initializer_list<std::pair<int, double>> notes,
          int velocity, double legato = 0.9) {
    double t = start;
    for (auto [key, beats] : notes) {
        if (key > 0) s.add(t, beats * beat * legato, channel, key, velocity);
        t += beats * beat;
    }
}

void chord(Score& s, int channel, double at, double length, std::initializer_list<int> keys, int velocity) {
    for (int k : keys) s.add(at, length, channel, k, velocity);
}

}  // namespace

Stereo bell1(const Context& c) {
    // Tubular bells: a four-note chime and its answer.
    Score s;
    s.programs[0] = 14;
    s.tail = 3.5;
    line(s, 0, 0.05, 0.7, {{E5, 1}, {C5, 1}, {D5, 1}, {G4, 2}, {G4, 1}, {D5, 1}, {E5, 1}, {C5, 2}}, 105, 1.0);
    return renderScore(s, c.soundFont);
}

Stereo drumCymbalCrash(const Context& c) {
    // A snare roll that swells, a tom run down the kit, and a crash with the kick.
    Score s;
    s.tail = 3.0;
    for (int k = 0; k < 16; ++k) s.add(0.05 + k * 0.0625, 0.05, 9, Snare, 40 + k * 5);
    const int toms[] = {TomHigh, TomHigh, TomHighMid, TomHighMid, TomMid, TomMid, TomLowMid, TomLow};
    for (int k = 0; k < 8; ++k) s.add(1.05 + k * 0.1, 0.08, 9, toms[k], 105);
    s.add(1.9, 0.1, 9, Kick, 127);
    s.add(1.9, 2.0, 9, Crash, 127);
    s.add(1.9, 2.0, 9, Crash2, 110);
    return renderScore(s, c.soundFont);
}

Stereo fanfare(const Context& c) {
    // Trumpets over a brass section and timpani: a rising call in C.
    Score s;
    s.programs[0] = 56;
    s.programs[1] = 61;
    s.programs[2] = 47;
    s.pan[0] = 50;
    s.pan[1] = 78;
    s.tail = 2.0;
    const double b = 0.25;
    line(s, 0, 0.05, b, {{G4, 0.5}, {G4, 0.5}, {G4, 0.5}, {C5, 2.5}, {G4, 1}, {C5, 1}, {E5, 1}, {G5, 4}}, 115);
    line(s, 1, 0.05, b, {{E4, 0.5}, {E4, 0.5}, {E4, 0.5}, {G4, 2.5}, {E4, 1}, {G4, 1}, {C5, 1}, {E5, 4}}, 95);
    line(s, 2, 0.05, b, {{C3, 0.5}, {C3, 0.5}, {C3, 0.5}, {G3, 2.5}, {C3, 3}, {C3, 4}}, 110);
    chord(s, 1, 0.05 + 8 * b, 4 * b, {C4, G4}, 95);
    return renderScore(s, c.soundFont);
}

Stereo music1(const Context& c) {
    // Marimba with a walking bass: a bright little tune in F.
    Score s;
    s.programs[0] = 12;
    s.programs[1] = 32;
    s.pan[0] = 56;
    s.pan[1] = 70;
    s.tail = 1.5;
    const double b = 0.3;
    line(s, 0, 0.05, b, {{F4, 0.5}, {A4, 0.5}, {C5, 1}, {A4, 0.5}, {C5, 0.5}, {F5, 1}, {E5, 0.5}, {D5, 0.5},
                         {C5, 1}, {A4, 0.5}, {G4, 0.5}, {F4, 0.5}, {G4, 0.5}, {A4, 1}, {C5, 1}, {F4, 2}}, 110);
    line(s, 1, 0.05, b, {{F3 - 12, 2}, {A3 - 12, 2}, {D3 - 12, 2}, {C3 - 12, 2}, {F3 - 12, 3}}, 100);
    return renderScore(s, c.soundFont);
}

Stereo music2(const Context& c) {
    // A music box waltz in G, three beats to the bar.
    Score s;
    s.programs[0] = 10;
    s.tail = 2.5;
    const double b = 0.38;
    line(s, 0, 0.05, b, {{D5, 1}, {G5, 1}, {B5, 1}, {A5, 2}, {G5, 1}, {F5 + 1, 1}, {E5, 1}, {D5, 1}, {E5, 3},
                         {D5, 1}, {B4, 1}, {G4, 1}, {A4, 2}, {F5 + 1, 1}, {G5, 3}}, 100, 1.0);
    line(s, 0, 0.05, b, {{G4, 3}, {D4, 3}, {C4, 3}, {D4, 3}, {G4, 3}, {D4, 3}}, 70, 1.0);
    return renderScore(s, c.soundFont);
}

Stereo music3(const Context& c) {
    // Nylon guitar arpeggios under a flute: a calm phrase in A minor.
    Score s;
    s.programs[0] = 24;
    s.programs[1] = 73;
    s.pan[0] = 48;
    s.pan[1] = 80;
    s.tail = 2.0;
    const double b = 0.2;
    const int arps[4][4] = {{A3 - 12, E3, A3, C4}, {F3 - 12, C4, F4 - 12 + 12, A3}, {C3, G3, C4, E4}, {E3 - 12, B3, E4 - 12 + 12, G4 - 12 + 12}};
    for (int bar = 0; bar < 4; ++bar)
        for (int k = 0; k < 8; ++k) {
            const int key = arps[bar][k % 4] + (k >= 4 && k % 4 == 3 ? 12 : 0);
            s.add(0.05 + (bar * 8 + k) * b, b * 4, 0, key, k == 0 ? 95 : 75);
        }
    line(s, 1, 0.05, b, {{E5, 2}, {C5, 2}, {A4, 4}, {F5, 2}, {E5, 2}, {C5, 4}, {G5, 2}, {E5, 2}, {C5, 4},
                         {B4, 2}, {D5, 2}, {E5, 4}}, 90);
    return renderScore(s, c.soundFont);
}

Stereo percussion(const Context& c) {
    // A hand-drum groove: congas, bongos, claves and a shaker, two bars.
    Score s;
    s.tail = 1.2;
    const double st = 0.14;  // a sixteenth
    const int congas[16] = {CongaLow, 0, CongaMute, CongaHigh, 0, CongaHigh, CongaMute, 0,
                            CongaLow, 0, CongaMute, CongaHigh, CongaHigh, 0, CongaLow, CongaLow};
    const int bongos[16] = {0, BongoHigh, 0, 0, BongoLow, 0, 0, BongoHigh, 0, BongoHigh, 0, 0, BongoLow, BongoHigh, 0, 0};
    const bool claves[16] = {1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0};
    for (int bar = 0; bar < 2; ++bar)
        for (int k = 0; k < 16; ++k) {
            const double t = 0.05 + (bar * 16 + k) * st;
            if (congas[k]) s.add(t, 0.1, 9, congas[k], 100);
            if (bongos[k]) s.add(t, 0.1, 9, bongos[k], 90);
            if (claves[k]) s.add(t, 0.05, 9, Claves, 95);
            s.add(t, 0.05, 9, Maracas, k % 2 ? 55 : 75);
        }
    s.add(0.05 + 32 * st, 0.2, 9, CongaLow, 115);
    s.add(0.05 + 32 * st, 0.2, 9, Cowbell, 100);
    return renderScore(s, c.soundFont);
}

Stereo pianoMusic(const Context& c) {
    // A piano phrase: melody over broken chords, ending on a held chord.
    Score s;
    s.programs[0] = 0;
    s.tail = 2.5;
    const double b = 0.32;
    line(s, 0, 0.05, b, {{E5, 1}, {D5, 0.5}, {C5, 0.5}, {D5, 1}, {G5, 1}, {E5, 1.5}, {C5, 0.5}, {A4, 1}, {C5, 1},
                         {D5, 1}, {E5, 0.5}, {D5, 0.5}, {C5, 2}}, 95, 0.95);
    const int bass[] = {C3, G3, E4, G3, G3 - 12, D4, B3, D4, A3 - 12, E3, C4, E3, F3 - 12, C4, A3, G3};
    for (int k = 0; k < 16; ++k) s.add(0.05 + k * b * 0.75, b * 1.5, 0, bass[k], 62);
    chord(s, 0, 0.05 + 12 * b, 2.2, {C3, G3, E4, C4}, 75);
    return renderScore(s, c.soundFont);
}

Stereo ringTone(const Context& c) {
    // A phone's ring melody on a square lead, played twice.
    Score s;
    s.programs[0] = 80;
    s.volume[0] = 90;
    s.tail = 1.0;
    s.reverb = 0.15;
    const double b = 0.11;
    for (int rep = 0; rep < 2; ++rep)
        line(s, 0, 0.05 + rep * 1.9, b, {{E6, 1}, {D6, 1}, {F5 + 1, 2}, {G5 + 1, 2}, {C6 + 1, 1}, {B5, 1}, {D5, 2},
                                         {E5, 2}, {B5, 1}, {A5, 1}, {C5 + 1, 2}, {E5, 2}, {A5, 4}}, 100, 0.85);
    return renderScore(s, c.soundFont);
}

Stereo victory(const Context& c) {
    // An orchestral win: brass stabs over strings, a timpani roll, and the big last chord.
    Score s;
    s.programs[0] = 61;
    s.programs[1] = 48;
    s.programs[2] = 47;
    s.pan[0] = 52;
    s.pan[1] = 76;
    s.tail = 2.5;
    const double b = 0.22;
    const int chords[4][3] = {{C4, E4, G4}, {F4, A4, C5}, {G4, B4, D5}, {C5, E5, G5}};
    const double at[4] = {0, 1.5, 3, 4.5};
    for (int k = 0; k < 3; ++k) {
        for (int n : chords[k]) s.add(0.05 + at[k] * b, b * 1.2, 0, n, 110);
        for (int n : chords[k]) s.add(0.05 + at[k] * b, b * 1.5, 1, n - 12, 90);
    }
    line(s, 0, 0.05 + 3.5 * b, b / 3, {{G4, 1}, {A4, 1}, {B4, 1}}, 100);
    for (int n : chords[3]) s.add(0.05 + at[3] * b, 2.4, 0, n, 120);
    for (int n : chords[3]) s.add(0.05 + at[3] * b, 2.6, 1, n - 12, 100);
    s.add(0.05 + at[3] * b, 2.6, 1, C3, 100);
    for (int k = 0; k < 14; ++k) s.add(0.05 + at[2] * b + k * 0.03, 0.03, 2, G3 - 12, 60 + k * 4);
    s.add(0.05 + at[3] * b, 0.5, 2, C3, 127);
    s.add(0.05 + at[3] * b, 2.5, 9, Crash, 110);
    return renderScore(s, c.soundFont);
}

}  // namespace soundgen
