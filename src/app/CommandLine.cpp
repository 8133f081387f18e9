/*
 * Turns the program's arguments into one CommandLine, reading them left to right and stopping at
 * the first that does not fit. The loop only fills in fields; the rules that join several options
 * are checked after it, so `--script` may stand before or after `--headless`. When an option is
 * repeated, the later value replaces the earlier one. A failure returns nullopt with a message,
 * and text from the user goes through safeText before it enters that message.
 */
#include "app/CommandLine.hpp"

#include <cstdio>
#include <cstring>

#include "app/ScriptReader.hpp"
#include "platform/DateTime.hpp"
#include "platform/SafeText.hpp"

namespace grove {

const char* usageText() {
    return "usage: groveclock [--fullscreen] [--size WxH] [--data-dir DIR] [--lang English|Chinese]\n"
           "                  [--scene NAME] [--ads-fail]\n"
           "       groveclock --headless --script FILE [--out DIR] [--time YYYY-MM-DDTHH:MM:SS]\n"
           "                  [--size WxH] [--data-dir DIR] [--lang English|Chinese] [--scene NAME]\n"
           "                  [--ads-fail]\n";
}

std::optional<CommandLine> parseCommandLine(int argc, char** argv, std::string& error) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the option's value and moves `i` past it, so that the loop
        // does not read it as an option. With no argument left it sets `error` and returns null,
        // and the caller must then return nullopt at once.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = safeText(a) + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--fullscreen") {
            cl.fullscreen = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--ads-fail") {
            cl.adsFail = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--size") {
            const char* v = value("WxH");
            if (!v) return std::nullopt;
            int w = 0, h = 0;
            char x = 0, extra = 0;
            // `extra` catches trailing text: "800x600" fills three fields and passes, "800x600p"
            // fills four and "800x" only two, so both are refused.
            if (std::sscanf(v, "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 64 ||
                h < 64 || w > 16384 || h > 16384) {
                error = std::string("--size wants WxH between 64 and 16384, not '") + safeText(v) + "'";
                return std::nullopt;
            }
            cl.width = w;
            cl.height = h;
        } else if (a == "--data-dir") {
            const char* v = value("a folder");
            if (!v) return std::nullopt;
            if (!*v) {
                error = "--data-dir needs a folder, not an empty text";
                return std::nullopt;
            }
            cl.dataDir = v;
        } else if (a == "--lang") {
            const char* v = value("English or Chinese");
            if (!v) return std::nullopt;
            if (std::strcmp(v, "English") && std::strcmp(v, "Chinese")) {
                error = std::string("--lang wants English or Chinese, not '") + safeText(v) + "'";
                return std::nullopt;
            }
            cl.lang = v;
        } else if (a == "--scene") {
            const char* v = value("a scene name");
            if (!v) return std::nullopt;
            cl.scene = v;
        } else if (a == "--script") {
            const char* v = value("a file");
            if (!v) return std::nullopt;
            cl.script = v;
        } else if (a == "--out") {
            const char* v = value("a folder");
            if (!v) return std::nullopt;
            cl.outDir = v;
        } else if (a == "--time") {
            const char* v = value("YYYY-MM-DDTHH:MM:SS");
            if (!v) return std::nullopt;
            const auto t = DateTime::parseIso(v);
            if (!t) {
                error = std::string("--time wants YYYY-MM-DDTHH:MM:SS, not '") + safeText(v) + "'";
                return std::nullopt;
            }
            if (!script::timeInRange(*t)) {
                error = std::string("--time wants a time in the years ") + script::kRangeText + ", not '" + safeText(v) + "'";
                return std::nullopt;
            }
            // The text is kept, not the parsed value. Driver parses it again and uses the result
            // without a check, so the two tests above must stay.
            cl.time = v;
        } else {
            error = "unknown option '" + safeText(a) + "'";
            return std::nullopt;
        }
    }
    // These checks need the whole line read: inside the loop, an option that comes later would
    // look missing.
    if (cl.headless && cl.script.empty()) {
        error = "--headless needs --script FILE";
        return std::nullopt;
    }
    if (!cl.headless && (!cl.script.empty() || !cl.time.empty())) {
        error = "--script and --time go with --headless";
        return std::nullopt;
    }
    return cl;
}

}  // namespace grove
