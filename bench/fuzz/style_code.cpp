// Fuzz target: the style-code reader. Any text is accepted, refused, or stopped at a field that
// is not a number, and nothing else; an accepted code holds twelve values inside their ranges,
// and writing them gives a 24-character code that reads back as the same values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "style/StyleCode.hpp"

using grove::StyleCode;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool accepted = false;
    try {
        accepted = StyleCode::check(text);
    } catch (const StyleCode::NotANumber& e) {
        if (std::string(e.what()).find('\n') != std::string::npos) std::abort();
        return 0;
    }
    if (!accepted) return 0;
    if (StyleCode::length(text) != StyleCode::Length) std::abort();
    const StyleCode::Values v = StyleCode::read(text);
    for (size_t k = 0; k < v.size(); ++k) {
        const auto& f = StyleCode::fields()[k];
        if (v[k] < f.lo || v[k] > f.hi) std::abort();
    }
    const std::string written = StyleCode::write(v);
    if (written.size() != StyleCode::Length || !StyleCode::check(written) || StyleCode::read(written) != v) std::abort();
    return 0;
}
