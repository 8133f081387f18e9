// soundcheck: checks the rendered clips and prints a table of their figures.
// Usage: soundcheck DIR [--once NAME...] [--loop NAME...]
// Exits 1 when a clip is missing, clips, is silent, has a loop joint that jumps, or when two
// clips are alike.
#include <cstdio>
#include <string>
#include <vector>

#include "soundcheck/SoundCheck.hpp"

using namespace soundcheck;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundcheck DIR [--once NAME...] [--loop NAME...]\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Clip { std::string name; bool loop; Figures f; bool ok = false; };
    std::vector<Clip> clips;
    bool loop = false;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--once") loop = false;
        else if (a == "--loop") loop = true;
        else clips.push_back({a, loop, {}});
    }
    int failures = 0;
    std::printf("%-18s %4s %7s %7s %7s %9s %9s %9s %7s %7s  %-18s %5s  %s\n", "clip", "kind", "secs", "peakdB",
                "LUFS", "jointStep", "p99.9Step", "maxStep", "jointdB", "maxdB", "nearest", "dist", "faults");
    for (auto& c : clips) {
        std::string error;
        auto pcm = decodeOgg(dir + "/" + c.name + ".ogg", error);
        if (!pcm) {
            std::printf("%-18s missing or unreadable: %s\n", c.name.c_str(), error.c_str());
            ++failures;
            continue;
        }
        c.f = measure(*pcm);
        c.ok = true;
    }
    const double kAlikeDb = 1.0;
    for (auto& c : clips) {
        if (!c.ok) continue;
        std::string nearest = "-";
        double best = 1e9;
        for (auto& o : clips)
            if (&o != &c && o.ok) {
                const double d = printDistance(c.f.print, o.f.print);
                if (d < best) { best = d; nearest = o.name; }
            }
        auto bad = faults(c.f, c.loop);
        if (best < kAlikeDb) bad.push_back("alike " + nearest);
        std::string text;
        for (auto& b : bad) text += (text.empty() ? "" : ", ") + b;
        if (!bad.empty()) ++failures;
        std::printf("%-18s %4s %7.2f %7.2f %7.2f %9.5f %9.5f %9.5f %7.2f %7.2f  %-18s %5.2f  %s\n", c.name.c_str(),
                    c.loop ? "loop" : "once", c.f.seconds, c.f.peakDb, c.f.loudnessLufs, c.loop ? c.f.jointStep : 0.0,
                    c.f.innerStepP999, c.f.innerStepMax, c.loop ? c.f.jointLevelJumpDb : 0.0, c.f.innerLevelJumpMaxDb,
                    nearest.c_str(), best, text.empty() ? "ok" : text.c_str());
    }
    std::printf("%zu clips, %d with faults\n", clips.size(), failures);
    return failures ? 1 : 0;
}
