#pragma once
// Reading JSON that comes from outside (files a person can edit): nesting is refused beyond a
// small depth before anything walks the document, so no input can exhaust the stack while it
// is parsed, printed or destroyed. Every JSON file the app reads goes through here.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grove::jsontext {

// Deepest nesting of arrays and objects accepted; our own files need three or four levels.
constexpr int kMaxDepth = 64;

// Whether arrays and objects in `text` nest deeper than `maxDepth`; found in one flat pass.
bool tooDeep(std::string_view text, int maxDepth = kMaxDepth);

// The document in `text`; nullopt with the reason in *error when it is not valid JSON or nests
// deeper than `maxDepth` (a file may ask for less than kMaxDepth, never more). *numberOverflow
// tells a number too large for a double apart from other faults.
std::optional<nlohmann::json> parse(std::string_view text, std::string* error = nullptr,
                                    bool* numberOverflow = nullptr, int maxDepth = kMaxDepth);

// One member of a top-level object: its key, decoded, and its value's JSON text as found.
struct Member {
    std::string key;
    std::string_view value;
};

// The members of the object that `text` holds, in file order, without parsing their values,
// so that each value can be judged on its own. Nullopt with the reason in *error when the
// text is not one object, a key is not a valid JSON text, or anything nests too deep.
std::optional<std::vector<Member>> splitObject(std::string_view text, std::string* error = nullptr);

}  // namespace grove::jsontext
