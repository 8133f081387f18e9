// Fuzz target: the preference file's reader and writer. Any text parses or is refused without
// crashing, and whatever parses is written back to a text that reads as the same values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/JsonText.hpp"
#include "platform/posix/JsonFilePreferenceStore.hpp"

using grove::JsonFilePreferenceStore;

namespace {

bool same(const JsonFilePreferenceStore::Values& a, const JsonFilePreferenceStore::Values& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        const auto& x = ia->second;
        const auto& y = ib->second;
        if (ia->first != ib->first || x.kind != y.kind || x.integer != y.integer || x.found != y.found) return false;
        if (x.kind != JsonFilePreferenceStore::Value::Kind::Integer && x.text != y.text) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)grove::jsontext::parse(text);
    std::string why;
    const auto values = JsonFilePreferenceStore::parse(text, &why);
    if (!values) {
        if (why.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    bool lossy = false;
    const std::string written = JsonFilePreferenceStore::serialize(*values, &lossy);
    const auto again = JsonFilePreferenceStore::parse(written, &why);
    if (lossy || !again || !same(*values, *again)) std::abort();
    return 0;
}
