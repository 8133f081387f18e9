#pragma once
#include <optional>
#include <string>

namespace grove {

struct CommandLine {
    bool fullscreen = false;
    int width = 0, height = 0;  // 0: the default size
    std::string dataDir;
    std::string lang;           // "English" or "Chinese": the device language to report
    std::string scene = "demoMainScenes";
    bool headless = false;
    std::string script;
    std::string outDir = ".";
    std::string time;           // YYYY-MM-DDTHH:MM:SS, headless only
    bool help = false;
    bool adsFail = false;       // every advertising load fails
};

// Parses the arguments; on a bad argument returns nullopt and sets `error` to one line.
std::optional<CommandLine> parseCommandLine(int argc, char** argv, std::string& error);
const char* usageText();

}  // namespace grove
