/*
 * Checks JSON text with flat scans before nlohmann::json builds anything from it. parse lets the
 * library run only after tooDeep has passed the nesting, and turns the library's exceptions into
 * an empty result with a message. splitObject walks the outer object by hand: skipString and
 * skipValue find where each key and value ends, and parse decodes the keys. The values it returns
 * are views into the caller's text, so that text must outlive the members.
 */
#include "platform/JsonText.hpp"

#include <utility>

namespace grove::jsontext {

namespace {

using nlohmann::json;

// The four whitespace characters JSON allows. std::isspace would also take others, such as a form
// feed.
constexpr std::string_view kSpace = " \t\r\n";

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

size_t skipSpace(std::string_view t, size_t i) {
    while (i < t.size() && kSpace.find(t[i]) != std::string_view::npos) ++i;
    return i;
}

// The index just past the string that starts at t[i] == '"', or npos when it never ends.
size_t skipString(std::string_view t, size_t i) {
    for (++i; i < t.size(); ++i) {
        // The character after a backslash is stepped over unread, so an escaped quote does not end
        // the string: "a\"b" starting at 0 gives 6. A backslash as the last byte pushes i past the
        // end, and the loop falls through to npos.
        if (t[i] == '\\') ++i;
        else if (t[i] == '"') return i + 1;
    }
    return std::string_view::npos;
}

// The index just past the value that starts at t[i]: a string, a bracketed array or object
// (brackets counted, not matched: the value's own parse checks them), or a bare word.
size_t skipValue(std::string_view t, size_t i, int depth, std::string* error) {
    if (i >= t.size()) {
        setError(error, "a value is missing at the end");
        return std::string_view::npos;
    }
    if (t[i] == '"') {
        const size_t end = skipString(t, i);
        if (end == std::string_view::npos) setError(error, "a text never ends");
        return end;
    }
    if (t[i] == '[' || t[i] == '{') {
        // The opening bracket itself raises depth to base + 1, so coming back to base means that
        // this very bracket has closed. splitObject passes 1 for the object around the value,
        // which leaves 63 levels for the value itself.
        const int base = depth;
        while (i < t.size()) {
            const char c = t[i];
            if (c == '"') {
                i = skipString(t, i);
                // Leaves the loop for the error below it: a string without an end also leaves its
                // array or object open.
                if (i == std::string_view::npos) break;
                continue;
            }
            if (c == '[' || c == '{') {
                if (++depth > kMaxDepth) {
                    setError(error, "arrays and objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
                    return std::string_view::npos;
                }
            } else if (c == ']' || c == '}') {
                if (--depth == base) return i + 1;
            }
            ++i;
        }
        setError(error, "an array or object never ends");
        return std::string_view::npos;
    }
    // A bare word is cut out but not judged: tru or 1x passes here. Only an empty word fails, as
    // in {"a":,}, and then t[i] is the stop character that the message quotes.
    const size_t start = i;
    while (i < t.size() && kSpace.find(t[i]) == std::string_view::npos && t[i] != ',' && t[i] != '}' &&
           t[i] != ']')
        ++i;
    if (i == start) setError(error, std::string("unexpected '") + t[i] + "' where a value belongs");
    return i == start ? std::string_view::npos : i;
}

}  // namespace

bool tooDeep(std::string_view t, int maxDepth) {
    if (maxDepth > kMaxDepth) maxDepth = kMaxDepth;
    int depth = 0;
    for (size_t i = 0; i < t.size();) {
        const char c = t[i];
        if (c == '"') {
            i = skipString(t, i);
            // Nothing after an unclosed quote counts as nesting, so the depth is fine as far as it
            // goes; the parser reports the broken string.
            if (i == std::string_view::npos) return false;
            continue;
        }
        if (c == '[' || c == '{') {
            if (++depth > maxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
        ++i;
    }
    return false;
}

std::optional<json> parse(std::string_view text, std::string* error, bool* numberOverflow, int maxDepth) {
    if (numberOverflow) *numberOverflow = false;
    if (maxDepth > kMaxDepth) maxDepth = kMaxDepth;
    if (tooDeep(text, maxDepth)) {
        setError(error, "arrays and objects nest deeper than " + std::to_string(maxDepth) + " levels");
        return std::nullopt;
    }
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::out_of_range& e) {
        // This handler must stand before the json::exception one, its base class, or it would
        // never run. Id 406 is the library's number overflow, raised for instance by 1e999.
        if (numberOverflow) *numberOverflow = e.id == 406;
        setError(error, e.what());
    } catch (const json::exception& e) {
        setError(error, e.what());
    }
    return std::nullopt;
}

std::optional<std::vector<Member>> splitObject(std::string_view t, std::string* error) {
    std::vector<Member> members;
    size_t i = skipSpace(t, 0);
    if (i >= t.size() || t[i] != '{') {
        setError(error, "the text is not an object");
        return std::nullopt;
    }
    i = skipSpace(t, i + 1);
    // The loop below demands a key first, so the empty object has to be handled apart.
    if (i < t.size() && t[i] == '}') {
        i = skipSpace(t, i + 1);
    } else {
        for (;;) {
            if (i >= t.size() || t[i] != '"') {
                setError(error, "a key is missing at byte " + std::to_string(i));
                return std::nullopt;
            }
            const size_t keyEnd = skipString(t, i);
            if (keyEnd == std::string_view::npos) {
                setError(error, "a key never ends");
                return std::nullopt;
            }
            std::string why;
            // The key goes in with its quotes, as a whole JSON document, so the library decodes
            // its escapes and rejects bad ones.
            const auto key = parse(t.substr(i, keyEnd - i), &why);
            if (!key) {
                setError(error, "a key is not a valid text (" + why + ")");
                return std::nullopt;
            }
            i = skipSpace(t, keyEnd);
            if (i >= t.size() || t[i] != ':') {
                setError(error, "':' is missing after a key at byte " + std::to_string(i));
                return std::nullopt;
            }
            i = skipSpace(t, i + 1);
            const size_t valueEnd = skipValue(t, i, 1, error);
            if (valueEnd == std::string_view::npos) return std::nullopt;
            // Repeated keys are all kept, each as its own member; choosing between them is left to
            // the caller.
            members.push_back({key->get<std::string>(), t.substr(i, valueEnd - i)});
            i = skipSpace(t, valueEnd);
            // After a comma the loop demands another key, so a trailing comma is refused: {"a":1,}
            // stops with a key missing at byte 7.
            if (i < t.size() && t[i] == ',') {
                i = skipSpace(t, i + 1);
                continue;
            }
            if (i < t.size() && t[i] == '}') {
                i = skipSpace(t, i + 1);
                break;
            }
            setError(error, "',' or '}' is missing at byte " + std::to_string(i));
            return std::nullopt;
        }
    }
    // Trailing whitespace is already skipped, so anything short of the end is real text.
    if (i != t.size()) {
        setError(error, "text follows the object at byte " + std::to_string(i));
        return std::nullopt;
    }
    return members;
}

}  // namespace grove::jsontext
