// soundgen: renders the app's sound clips from our recipes into Ogg Vorbis files.
// Usage: soundgen --soundfont FILE --out DIR NAME...   (or --list to print every name)
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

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

// Renders one clip and writes it; 0 on success.
int render(const Recipe& recipe, const Context& ctx, const std::string& out) {
    Stereo s = recipe.make(ctx);
    if (!recipe.loop) trimTail(s);
    master(s, kTargetLufs + recipe.loudnessOffsetDb, kCeilingDb, recipe.loop);
    return writeOgg(s, out + "/" + recipe.name + ".ogg", 0.4f, recipe.name, recipe.loop ? kLoopPad : 0) ? 0 : 1;
}

// Each clip renders in a process of its own: the speech engine carries state from one phrase
// to the next, and it cannot be started again within a process, so a room rendered after
// another would differ from the same room rendered alone. A process of its own gives every
// clip its own seed and state, whatever else is rendered in the same run.
int renderAlone(const Recipe& recipe, const Context& ctx, const std::string& out) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("soundgen: fork");
        return 1;
    }
    if (pid == 0) {
        const int rc = render(recipe, ctx, out);
        std::fflush(nullptr);
        _exit(rc);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return 1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    std::fprintf(stderr, "soundgen: rendering %s stopped by signal %d\n", recipe.name, WTERMSIG(status));
    return 1;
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
        if (const int rc = renderAlone(*recipe, ctx, out); rc != 0) status = std::max(status, rc);
    }
    return status;
}
