#include "platform/posix/JsonFilePreferenceStore.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "platform/posix/DiskFiles.hpp"
#include "platform/posix/SystemClock.hpp"

namespace grove {

namespace {

using nlohmann::json;

std::string shortened(std::string text) {
    constexpr size_t kMax = 60;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

std::string describe(const json& value) {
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

}  // namespace

JsonFilePreferenceStore::JsonFilePreferenceStore(std::string folder, Log& log)
    : path_(std::move(folder) + "/" + kFileName), log_(log) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    load();
}

void JsonFilePreferenceStore::load() {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) {
        log_.info("no preference file " + path_ + " yet: starting from defaults");
        return;
    }
    std::string error;
    const auto text = DiskFiles::readFile(path_, &error);
    if (!text) return keepAside(error);
    json root;
    try {
        root = json::parse(*text);
    } catch (const json::exception& e) {
        return keepAside(std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) return keepAside("its top level is " + describe(root) + ", not an object");

    for (const auto& [key, item] : root.items()) {
        Value v;
        if (item.is_string()) {
            v.kind = Value::Kind::Text;
            v.text = item.get<std::string>();
        } else if (item.is_number_integer()) {
            const bool huge = item.is_number_unsigned() && item.get<unsigned long long>() > (unsigned long long)LLONG_MAX;
            v.integer = huge ? LLONG_MAX : item.get<long long>();
            v.text = item.dump();
        } else {
            v.kind = Value::Kind::Other;
            v.text = item.dump();
            v.found = describe(item);
        }
        values_[key] = std::move(v);
    }
    log_.info("preferences loaded from " + path_ + ": " + std::to_string(values_.size()) + " keys");
}

void JsonFilePreferenceStore::keepAside(const std::string& why) {
    const DateTime now = SystemClock().now();
    const std::string base = path_ + ".corrupt-" + datefmt::format(now, "yyyyMMdd-HHmmss", "English");
    std::string aside = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    const bool moved = std::rename(path_.c_str(), aside.c_str()) == 0;
    const int renameError = errno;
    if (moved) {
        log_.error("preference file " + path_ + " is unusable (" + why + "); kept aside as " + aside +
                   "; starting from defaults");
        return;
    }
    mayWrite_ = false;
    log_.error("preference file " + path_ + " is unusable (" + why + ") and cannot be kept aside as " + aside +
               " (" + std::strerror(renameError) + "); starting from defaults and leaving the file untouched");
}

void JsonFilePreferenceStore::endBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0 || pendingKey_.empty()) return;
    const std::string key = std::move(pendingKey_);
    pendingKey_.clear();
    save(key);
}

void JsonFilePreferenceStore::save(const std::string& key) {
    if (batchDepth_ > 0) {
        if (pendingKey_.empty()) pendingKey_ = key;
        return;
    }
    if (!mayWrite_)
        throw std::runtime_error("preference '" + key + "' not saved: " + path_ +
                                 " is unusable and could not be kept aside, so it is not overwritten");
    json root = json::object();
    for (const auto& [k, v] : values_) {
        switch (v.kind) {
            case Value::Kind::Integer: root[k] = v.text.empty() ? json(v.integer) : json::parse(v.text); break;
            case Value::Kind::Text: root[k] = v.text; break;
            case Value::Kind::Other: root[k] = json::parse(v.text); break;
        }
    }
    std::string text;
    try {
        text = root.dump(2);
    } catch (const json::type_error&) {
        log_.error("a preference text is not valid UTF-8; saved with replacement characters");
        text = root.dump(2, ' ', false, json::error_handler_t::replace);
    }
    text += '\n';
    std::string error;
    if (!DiskFiles::writeFileAtomically(path_, text, &error))
        throw std::runtime_error("preference '" + key + "' not saved: " + error);
}

void JsonFilePreferenceStore::reportOnce(const std::string& key, const std::string& problem) const {
    if (reported_.insert(key).second) log_.error("preference '" + key + "' " + problem);
}

std::string JsonFilePreferenceStore::integerText(const Value& v) {
    return v.text.empty() ? std::to_string(v.integer) : v.text;
}

int JsonFilePreferenceStore::getInt(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const Value& v = it->second;
    switch (v.kind) {
        case Value::Kind::Integer:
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
    values_[key] = std::move(v);
    reported_.erase(key);
    save(key);
}

void JsonFilePreferenceStore::setString(const std::string& key, const std::string& value) {
    Value v;
    v.kind = Value::Kind::Text;
    v.text = value;
    values_[key] = std::move(v);
    reported_.erase(key);
    save(key);
}

bool JsonFilePreferenceStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

std::vector<std::pair<std::string, std::string>> JsonFilePreferenceStore::entries() const {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(values_.size());
    for (const auto& [key, v] : values_)
        out.emplace_back(key, v.kind == Value::Kind::Integer ? integerText(v) : v.text);
    return out;
}

}  // namespace grove
