// soundgen: renders the app's sound clips from our recipes into Ogg Vorbis files.
// Usage: soundgen --soundfont FILE --out DIR NAME...   (or --list to print every name)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "OggWriter.hpp"
#include "Recipes.hpp"

using namespace soundgen;

namespace {

// Every clip is brought to this loudness, and no sample goes above the ceiling.
constexpr double kTargetLufs = -20.0;
constexpr double kCeilingDb = -2.5;
// Frames of wrapped padding on each side of a loop: more than a Vorbis long block.
constexpr size_t kLoopPad = 4096;  // leaves room for the codec's own overshoot under -1 dBFS

// A one-shot ends where its sound has died away (with a short fade), not in silence.
void trimTail(Stereo& s) {
    const float floor = dbToGain(-66.0);
    size_t end = s.frames();
    while (end > 0 && std::fabs(s.l[end - 1]) < floor && std::fabs(s.r[end - 1]) < floor) --end;
    end = std::min(s.frames(), end + secs(0.05));
    s.l.resize(end);
    s.r.resize(end);
    fadeEdges(s, 0.0, 0.05);
}

}  // namespace

int main(int argc, char** argv) {
    Context ctx;
    std::string out = ".";
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--soundfont" && i + 1 < argc) ctx.soundFont = argv[++i];
        else if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--list") {
            for (const Recipe& r : recipes()) std::printf("%s %s\n", r.name, r.loop ? "loop" : "once");
            return 0;
        } else names.push_back(a);
    }
    int status = 0;
    for (const std::string& name : names) {
        const Recipe* recipe = nullptr;
        for (const Recipe& r : recipes())
            if (name == r.name) recipe = &r;
        if (!recipe) {
            std::fprintf(stderr, "soundgen: no recipe named '%s'\n", name.c_str());
            status = 2;
            continue;
        }
        Stereo s = recipe->make(ctx);
        if (!recipe->loop) trimTail(s);
        master(s, kTargetLufs, kCeilingDb, recipe->loop);
        if (!writeOgg(s, out + "/" + name + ".ogg", 0.4f, name, recipe->loop ? kLoopPad : 0)) status = 1;
    }
    return status;
}
