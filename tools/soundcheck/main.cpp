// soundcheck: checks the rendered clips and prints a table of their figures.
// Usage: soundcheck DIR [--once NAME...] [--loop NAME...]
// Exits 1 when a clip is missing, clips, is silent, carries a DC offset, rumbles under a loop,
// has a loop joint that jumps, or when two clips are alike.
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
    std::vector<Clip> clips;
    bool loop = false;
    int failures = 0;
    size_t named = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--once") { loop = false; continue; }
        if (a == "--loop") { loop = true; continue; }
        ++named;
        std::string error;
        auto pcm = decodeOgg(dir + "/" + a + ".ogg", error);
        if (!pcm) {
            std::printf("%-18s missing or unreadable: %s\n", a.c_str(), error.c_str());
            ++failures;
            continue;
        }
        clips.push_back({a, loop, measure(*pcm)});
    }
    std::printf("%-18s %4s %6s %7s %7s %6s %6s %9s %9s %9s %7s %7s  %-18s %5s  %s\n", "clip", "kind", "secs",
                "peakdB", "LUFS", "DC%", "<20Hz%", "jointStep", "p99.9Step", "maxStep", "jointdB", "maxdB", "nearest",
                "dist", "faults");
    const std::vector<Verdict> verdicts = judge(clips);
    for (size_t i = 0; i < clips.size(); ++i) {
        const Clip& c = clips[i];
        const Figures& f = c.figures;
        const Verdict& v = verdicts[i];
        std::string text;
        for (auto& b : v.faults) text += (text.empty() ? "" : ", ") + b;
        if (!v.faults.empty()) ++failures;
        std::printf("%-18s %4s %6.2f %7.2f %7.2f %6.2f %6.2f %9.5f %9.5f %9.5f %7.2f %7.2f  %-18s %5.2f  %s\n",
                    c.name.c_str(), c.loop ? "loop" : "once", f.seconds, f.peakDb, f.loudnessLufs, f.dcPercent,
                    f.lowPowerPercent, c.loop ? f.jointStep : 0.0, f.innerStepP999, f.innerStepMax,
                    c.loop ? f.jointLevelJumpDb : 0.0, f.innerLevelJumpMaxDb, v.nearest.c_str(), v.nearestDb,
                    text.empty() ? "ok" : text.c_str());
    }
    std::printf("%zu clips, %d with faults\n", named, failures);
    return failures ? 1 : 0;
}
