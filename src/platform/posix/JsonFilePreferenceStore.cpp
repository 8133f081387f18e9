/*
 * Keeps preferences in memory and mirrors them to one JSON file. Loading splits the top-level
 * object into members and sorts each value into integer, text or other, keeping the raw text of
 * what it cannot interpret so that a save writes it back. Each setter changes memory first and
 * then saves the whole file, unless a batch is open, when the closing call saves once. An unusable
 * file is moved aside; if it cannot be read or moved, saving is blocked and throws, so its content
 * is not overwritten.
 */
#include "platform/posix/JsonFilePreferenceStore.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/JsonText.hpp"
#include "platform/SafeText.hpp"
#include "platform/posix/DiskFiles.hpp"

namespace grove {

namespace {

using nlohmann::json;

std::string shortened(std::string_view text) { return safeText(text, 60); }

// What a value is, for the log. The value nests at most jsontext::kMaxDepth deep, so printing
// it is bounded.
std::string describe(const json& value) {
    // The replace handler keeps dump from throwing on invalid UTF-8, since this text is only for a
    // message.
    const std::string text = shortened(value.dump(-1, ' ', false, json::error_handler_t::replace));
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean (" + text + ")";
        case json::value_t::number_float: return "a floating-point number (" + text + ")";
        case json::value_t::array: return "an array (" + text + ")";
        case json::value_t::object: return "an object (" + text + ")";
        default: return "a value (" + text + ")";
    }
}

// Tries a strict dump first, which throws on invalid UTF-8, and only then falls back to
// replacement characters. It sets the flag but never clears it, so one flag can gather the result
// of many calls.
std::string quotedText(const std::string& text, bool* lossy) {
    try {
        return json(text).dump();
    } catch (const json::type_error&) {
        if (lossy) *lossy = true;
        return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

}  // namespace

JsonFilePreferenceStore::JsonFilePreferenceStore(std::string folder, Log& log, const DeviceClock& clock)
    : path_(std::move(folder) + "/" + kFileName), log_(log), clock_(clock) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    load();
}

// Any single malformed member rejects the whole text, so the caller gets either a complete set of
// values or nothing.
std::optional<JsonFilePreferenceStore::Values> JsonFilePreferenceStore::parse(const std::string& text,
                                                                              std::string* why) {
    std::string error;
    const auto members = jsontext::splitObject(text, &error);
    if (!members) {
        // Not an object: say what it is instead, when it is JSON at all.
        const size_t first = text.find_first_not_of(" \t\r\n");
        // Text that starts with '{' is a broken object, so the splitter's error is the useful one.
        // Anything else is parsed again to name it: [1,2] gives "its top level is an array
        // ([1,2]), not an object".
        if (first == std::string::npos || text[first] != '{') {
            std::string parseError;
            if (const auto root = jsontext::parse(text, &parseError)) {
                if (why) *why = "its top level is " + describe(*root) + ", not an object";
            } else if (why) {
                *why = "not valid JSON: " + parseError;
            }
            return std::nullopt;
        }
        if (why) *why = "not valid JSON: " + error;
        return std::nullopt;
    }
    Values values;
    for (const auto& member : *members) {
        Value v;
        bool overflow = false;
        const auto item = jsontext::parse(member.value, &error, &overflow);
        if (!item && !overflow) {
            if (why) *why = "not valid JSON: the value of '" + shortened(member.key) + "': " + error;
            return std::nullopt;
        }
        // An overflowing number is valid JSON that has no usable value here. It is kept as raw
        // text rather than failing the file.
        if (!item) {
            v.kind = Value::Kind::Other;
            v.text = std::string(member.value);
            v.found = "a number too large to read (" + shortened(member.value) + ")";
        } else if (item->is_string()) {
            v.kind = Value::Kind::Text;
            v.text = item->get<std::string>();
        } else if (item->is_number_integer()) {
            // An unsigned value above LLONG_MAX would not fit the signed field, so it is capped
            // there while the text keeps the digits. For 9223372036854775808, getInt reads
            // 2147483647, yet a save writes the original number back.
            const bool huge = item->is_number_unsigned() && item->get<unsigned long long>() > (unsigned long long)LLONG_MAX;
            v.integer = huge ? LLONG_MAX : item->get<long long>();
            v.text = item->dump();
        } else {
            v.kind = Value::Kind::Other;
            v.text = std::string(member.value);
            v.found = describe(*item);
        }
        // Should a key come twice, the later value replaces the earlier one.
        values[member.key] = std::move(v);
    }
    return values;
}

// Writes one member per line with the comma put before every member but the first, so none trails.
// Kind Other goes out unquoted because its text is already JSON.
std::string JsonFilePreferenceStore::serialize(const Values& values, bool* lossy) {
    if (lossy) *lossy = false;
    if (values.empty()) return "{}\n";
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, v] : values) {
        if (!first) out += ",\n";
        first = false;
        out += "  " + quotedText(key, lossy) + ": ";
        switch (v.kind) {
            case Value::Kind::Integer: out += integerText(v); break;
            case Value::Kind::Text: out += quotedText(v.text, lossy); break;
            case Value::Kind::Other: out += v.text; break;
        }
    }
    out += "\n}\n";
    return out;
}

void JsonFilePreferenceStore::load() {
    std::string error;
    int errorNumber = 0;
    const auto text = DiskFiles::readFile(path_, &error, &errorNumber);
    // A missing file is the normal first run and leaves saving allowed. Any other read failure
    // blocks it below, because the settings may still be intact on disk.
    if (!text && errorNumber == ENOENT) {
        log_.info("no preference file " + safeText(path_) + " yet: starting from defaults");
        return;
    }
    if (!text) {
        // Not a corrupt file: once it can be read again the settings in it come back.
        blocked_ = path_ + " could not be read (" + error + "), so it is not overwritten";
        blockedErrno_ = errorNumber;
        log_.error("preference file " + safeText(path_) + " cannot be read (" + safeText(error) +
                   "); running on defaults in memory and leaving the file as it is");
        return;
    }
    auto values = parse(*text, &error);
    if (!values) return keepAside(error);
    values_ = std::move(*values);
    log_.info("preferences loaded from " + safeText(path_) + ": " + std::to_string(values_.size()) + " keys");
}

void JsonFilePreferenceStore::keepAside(const std::string& why) {
    const DateTime now = clock_.now();
    // A linked file is kept aside beside its target, so the link stays for the next save.
    const std::string file = DiskFiles::linkTarget(path_);
    const std::string base = file + ".corrupt-" + datefmt::format(now, "yyyyMMdd-HHmmss", "English");
    std::string aside = base;
    std::error_code ec;
    // Renaming would silently replace an existing file, so a free name is sought: the base, then
    // "-2", "-3" and so on. The symlink test is needed because exists follows links and reports a
    // dangling one as absent.
    for (int n = 2; std::filesystem::exists(aside, ec) || std::filesystem::is_symlink(aside, ec); ++n)
        aside = base + "-" + std::to_string(n);
    const bool moved = std::rename(file.c_str(), aside.c_str()) == 0;
    // Saved at once, since the string building and logging that follow may change errno.
    const int renameError = errno;
    if (moved) {
        log_.error("preference file " + safeText(path_) + " is unusable (" + why + "); kept aside as " + safeText(aside) +
                   "; starting from defaults");
        return;
    }
    blocked_ = path_ + " is unusable and could not be kept aside, so it is not overwritten";
    blockedErrno_ = renameError;
    log_.error("preference file " + safeText(path_) + " is unusable (" + why + ") and cannot be kept aside as " + safeText(aside) +
               " (" + std::strerror(renameError) + "); starting from defaults and leaving the file untouched");
}

// Moves the file away rather than duplicating it, then empties memory, so the next save starts a
// new file. With no file on disk, the values in memory stay as they are.
void JsonFilePreferenceStore::keepCopyAside(const std::string& reason) {
    if (!blocked_.empty()) return;  // the file is left alone anyway
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    keepAside(reason);
    values_.clear();
    reported_.clear();
}

void JsonFilePreferenceStore::endBatch() {
    // Only the outermost call saves: at depth 2 the first call just lowers it to 1. The depth must
    // reach 0 before save runs, or save would merely mark the batch dirty again. An unmatched call
    // does nothing.
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !batchDirty_) return;
    batchDirty_ = false;
    save("settings");
}

// Throws PreferenceWriteError when the file is blocked or the write fails. The setters have
// already changed memory by then, so the new value is still read back during this run.
void JsonFilePreferenceStore::save(const std::string& what) {
    if (batchDepth_ > 0) {
        batchDirty_ = true;
        return;
    }
    if (!blocked_.empty()) throw PreferenceWriteError(what + " not saved: " + blocked_, blockedErrno_);
    bool lossy = false;
    const std::string text = serialize(values_, &lossy);
    if (lossy) log_.error("a preference text is not valid UTF-8; saved with replacement characters");
    std::string error;
    int errorNumber = 0;
    if (!DiskFiles::writeFileAtomically(path_, text, &error, &errorNumber))
        throw PreferenceWriteError(what + " not saved: " + error, errorNumber);
}

// The insert succeeds only for a key not yet reported, so repeated reads log one line. Setting the
// key erases it from the set, and a later problem is logged again.
void JsonFilePreferenceStore::reportOnce(const std::string& key, const std::string& problem) const {
    if (reported_.insert(key).second) log_.error("preference '" + shortened(key) + "' " + problem);
}

// Values set by the program carry no text and are formatted from the number; loaded ones keep
// their own digits, which may exceed the capped integer.
std::string JsonFilePreferenceStore::integerText(const Value& v) {
    return v.text.empty() ? std::to_string(v.integer) : v.text;
}

int JsonFilePreferenceStore::getInt(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const Value& v = it->second;
    switch (v.kind) {
        case Value::Kind::Integer:
            // Clamps instead of casting, which would wrap: 3000000000 reads as 2147483647. The
            // stored value is left unchanged, so saving does not narrow it.
            if (v.integer > INT_MAX || v.integer < INT_MIN) {
                const int clamped = v.integer > INT_MAX ? INT_MAX : INT_MIN;
                reportOnce(key, "holds " + integerText(v) + ", beyond the 32-bit range; reading " + std::to_string(clamped));
                return clamped;
            }
            return int(v.integer);
        case Value::Kind::Text:
            reportOnce(key, "holds the text \"" + shortened(v.text) + "\" where an integer is read; reading 0");
            return 0;
        case Value::Kind::Other:
            reportOnce(key, "holds " + v.found + " where an integer is read; reading 0");
            return 0;
    }
    return 0;
}

std::string JsonFilePreferenceStore::getString(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return "";
    const Value& v = it->second;
    switch (v.kind) {
        case Value::Kind::Text: return v.text;
        case Value::Kind::Integer:
            reportOnce(key, "holds the integer " + integerText(v) + " where a text is read; reading \"\"");
            return "";
        case Value::Kind::Other:
            reportOnce(key, "holds " + v.found + " where a text is read; reading \"\"");
            return "";
    }
    return "";
}

void JsonFilePreferenceStore::setInt(const std::string& key, int value) {
    Value v;
    v.integer = value;
    // Replaces the whole entry, so digits or raw text left from loading cannot outlive the new
    // number.
    values_[key] = std::move(v);
    reported_.erase(key);
    save("preference '" + key + "'");
}

void JsonFilePreferenceStore::setString(const std::string& key, const std::string& value) {
    Value v;
    v.kind = Value::Kind::Text;
    v.text = value;
    values_[key] = std::move(v);
    reported_.erase(key);
    save("preference '" + key + "'");
}

// True for a value of any kind, even one that getInt reads as 0 or getString as "".
bool JsonFilePreferenceStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

// Texts come out without quotes, while values of kind Other appear as their raw JSON.
std::vector<std::pair<std::string, std::string>> JsonFilePreferenceStore::entries() const {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(values_.size());
    for (const auto& [key, v] : values_)
        out.emplace_back(key, v.kind == Value::Kind::Integer ? integerText(v) : v.text);
    return out;
}

}  // namespace grove
