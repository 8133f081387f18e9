// Fuzz target: the script driver's reader (lines, words, numbers, durations) and the quoting of
// what it echoes in messages, which must never hold a raw control byte or broken UTF-8.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/ScriptReader.hpp"
#include "platform/SafeText.hpp"

namespace {

// Valid UTF-8 without control characters (C0, DEL, C1).
bool printable(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) return false;
        size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        if (n == 2 && c == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0) return false;
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    using namespace grove::script;
    for (std::string line; std::getline(in, line);) {
        const std::string command = commandText(line);
        if (!printable(grove::safeText(line))) std::abort();
        const auto w = words(command);
        for (const auto& word : w)
            if (word.empty()) std::abort();
        if (w.size() < 2) continue;
        // As the driver reads them: a duration after the command, a number at the end.
        try {
            const double v = duration(w[1], "wait");
            if (!(v >= 0 && v <= kMaxDuration)) std::abort();
        } catch (const Error& e) {
            if (!printable(e.message)) std::abort();
        }
        try {
            (void)number(w.back(), "swipe");
        } catch (const Error& e) {
            if (!printable(e.message)) std::abort();
        }
    }
    return 0;
}
