/*
 * Turns a score into two channels of float samples by driving FluidSynth offline. Each note
 * becomes an on and an off event, and the sorted events then split the output into stretches. The
 * render loop sends the events that are due, then synthesises up to the next one.
 */
#include "Synth.hpp"

#include <fluidsynth.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace soundgen {

namespace {
struct Event {
    size_t frame;
    bool on;
    int channel, key, velocity;
};
}  // namespace

Stereo renderScore(const Score& score, const std::string& soundFont) {
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setint(settings, "synth.reverb.active", score.reverb > 0 ? 1 : 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setnum(settings, "synth.gain", 0.5);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    // The last argument resets the channels' presets, so programs are selected only after this
    // load.
    const int font = fluid_synth_sfload(synth, soundFont.c_str(), 1);
    if (font == FLUID_FAILED) {
        std::fprintf(stderr, "soundgen: cannot load the SoundFont %s\n", soundFont.c_str());
        std::exit(1);
    }
    fluid_synth_set_reverb_group_roomsize(synth, -1, 0.6);
    fluid_synth_set_reverb_group_damp(synth, -1, 0.4);
    fluid_synth_set_reverb_group_width(synth, -1, 0.9);
    fluid_synth_set_reverb_group_level(synth, -1, score.reverb);
    for (int c = 0; c < 16; ++c) {
        // Channel 9 takes its program from bank 128, where SoundFonts keep percussion.
        if (c == 9) fluid_synth_program_select(synth, c, font, 128, score.programs[c]);
        else fluid_synth_program_select(synth, c, font, 0, score.programs[c]);
        fluid_synth_cc(synth, c, 10, score.pan[c]);
        fluid_synth_cc(synth, c, 7, score.volume[c]);
    }
    std::vector<Event> events;
    // Latest note-off in seconds; notes may overlap or come in any order.
    double end = 0;
    for (const Note& n : score.notes) {
        events.push_back({secs(n.at), true, n.channel, n.key, n.velocity});
        events.push_back({secs(n.at + n.length), false, n.channel, n.key, 0});
        end = std::max(end, n.at + n.length);
    }
    // At equal frames note-off sorts first, so a repeated key's old note ends without releasing
    // the new one.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
    });
    Stereo out(secs(end + score.tail));
    size_t pos = 0, next = 0;
    while (pos < out.frames()) {
        while (next < events.size() && events[next].frame <= pos) {
            const Event& e = events[next++];
            if (e.on) fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
            else fluid_synth_noteoff(synth, e.channel, e.key);
        }
        size_t until = out.frames();
        if (next < events.size()) until = std::min(until, events[next].frame);
        // At least 1, since events at or before pos are already sent. With pos 0 and the next
        // event at 10000, the blocks are 4096, 4096 and 1808.
        const size_t count = std::min<size_t>(until - pos, 4096);
        if (count == 0) continue;
        fluid_synth_write_float(synth, int(count), out.l.data() + pos, 0, 1, out.r.data() + pos, 0, 1);
        pos += count;
    }
    // The synth goes first because it still refers to its settings.
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return out;
}

}  // namespace soundgen
