// Fuzz target: the command line. Arguments are the input split at NUL bytes; any of them
// parses or is refused with one printable line, and what parses keeps the documented bounds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"groveclock"};
    std::string current;
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += char(data[i]);
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::string error;
    const auto cl = grove::parseCommandLine(int(args.size()), argv.data(), error);
    if (!cl) {
        if (error.empty()) std::abort();
        for (unsigned char c : error)
            if (c < 0x20 || c == 0x7F) std::abort();
        return 0;
    }
    if (cl->width != 0 && (cl->width < 64 || cl->width > 16384 || cl->height < 64 || cl->height > 16384)) std::abort();
    if (cl->headless && cl->script.empty()) std::abort();
    return 0;
}
