// Memory and start-up cost of the sound output: each background loop started in turn (the time
// the call takes), each alarm clip started in turn as the ringing wake-up alarm's loop (decoded
// whole), then the longest loop streaming and an alarm looping while all alarm clips fire at
// once, overlapping. Prints the one-shot bytes held decoded and the process's peak resident memory.
// Usage: bench_audio RESOURCE_DIR   (SDL_AUDIODRIVER picks the device; dummy needs none)
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "platform/headless/RecordingLog.hpp"
#include "platform/sdl/SdlAudio.hpp"

using namespace grove;

namespace {

// Scans the Linux status file word by word. VmHWM is the kernel's high-water mark of resident
// memory in kB, so the figure covers the whole process so far and cannot fall when memory is
// freed. Gives -1 when the file can't be opened or has no such line.
double peakRssMb() {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            in >> kb;
            return kb / 1024.0;
        }
        // Drops the rest of the line, so the next word read is a key again. The text left in key
        // is overwritten by that read.
        std::getline(in, key);
    }
    return -1;
}

// Set in main before the first call of clip, which builds its paths from it.
std::string gSounds;

// Only builds a name and a path, so "Rain" gives gSounds/Rain.ogg; the file is not opened here.
AudioClipPtr clip(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->path = gSounds + "/" + name + ".ogg";
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_audio RESOURCE_DIR\n");
        return 2;
    }
    gSounds = std::string(argv[1]) + "/sounds";
    RecordingLog log;
    SdlAudio audio(log);
    if (!audio.isOpen()) {
        std::fprintf(stderr, "no audio device: %s\n", log.lines().empty() ? "" : log.lines()[0].c_str());
        return 1;
    }
    std::printf("after opening the device: peak rss %.1f MB\n", peakRssMb());
    const char* loops[] = {"Classroom", "Coffeeshop", "FireBurning", "Library", "OceanShore", "Rain", "Stream",
                           "Ticking", "Wilderness", "WindThroughTrees", "WindWithCrickets", "FastTicking"};
    double worstMs = 0;
    size_t worstBytes = 0;
    for (const char* name : loops) {
        const auto t0 = std::chrono::steady_clock::now();
        audio.playBackground(clip(name), true);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        worstMs = std::max(worstMs, ms);
        worstBytes = std::max(worstBytes, audio.decodedBytes());
        std::printf("  %-18s started in %5.1f ms, streaming %d, %5.1f MB held decoded\n", name, ms,
                    audio.backgroundStreaming() ? 1 : 0, audio.decodedBytes() / 1048576.0);
        // Leaves the loop running for a moment before the next start is timed.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // Stays on as the background while the alarms below are measured.
    audio.playBackground(clip("Classroom"), true);
    double wakeWorstMs = 0;
    size_t wakeWorstBytes = 0;
    const char* wakeLargest = "";
    const char* alarms[] = {"Beep", "Beeps", "Bell1", "Bell2", "BicycleBell", "Birdcall", "CarHorn", "ClownHorn",
                            "CockCrow", "Cuckoo", "DrumCymbalCrash", "Fanfare", "Music1", "Music2", "Music3",
                            "PartyHorn", "Percussion", "PianoMusic", "RingTone", "Satellite", "SchoolBell",
                            "ToyNoisemakerHonk", "Victory", "Whistle", "WindChimes", "WindUp"};
    for (const char* name : alarms) {
        const auto t0 = std::chrono::steady_clock::now();
        audio.playAlarmLoop(clip(name));
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        wakeWorstMs = std::max(wakeWorstMs, ms);
        // The strict comparison keeps the first of equally large alarms.
        if (audio.alarmLoopBytes() > wakeWorstBytes) {
            wakeWorstBytes = audio.alarmLoopBytes();
            wakeLargest = name;
        }
    }
    // The loop above ended on the last name in the list, so the largest is started again to make
    // the overlap below the heaviest case.
    audio.playAlarmLoop(clip(wakeLargest));
    size_t heldMax = 0, clipsMax = 0;
    for (const char* name : alarms) {
        // 26 clips at 40 ms apart are all started in about a second, so those that last longer
        // sound together.
        audio.playOneShot(clip(name));
        // Sampled after each start, because a clip that ends early may already be gone by the last
        // one.
        heldMax = std::max(heldMax, audio.decodedBytes());
        clipsMax = std::max(clipsMax, audio.decodedClips());
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    // Gives the one-shots time to end before the held clips and bytes are read again.
    std::this_thread::sleep_for(std::chrono::seconds(13));
    std::printf("loops: slowest start %.1f ms, largest %.1f MB held decoded\n", worstMs, worstBytes / 1048576.0);
    std::printf("wake-up alarm loops: slowest start %.1f ms, largest %.1f MB held decoded (%s)\n", wakeWorstMs,
                wakeWorstBytes / 1048576.0, wakeLargest);
    // The first two figures are peaks from the burst; the last two are read now, after the wait.
    std::printf("a loop, the largest alarm looping and every alarm at once: at most %zu clips, %.1f MB held; after they end %zu clip(s), %.1f MB\n",
                clipsMax, heldMax / 1048576.0, audio.decodedClips(), audio.decodedBytes() / 1048576.0);
    std::printf("peak rss %.1f MB, errors logged %zu\n", peakRssMb(), log.errors().size());
    // A logged error fails the run even though its figures were printed.
    return log.errors().empty() ? 0 : 1;
}
