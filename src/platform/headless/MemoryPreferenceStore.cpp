/*
 * Keeps integers and strings in one map, so a key has a single value and a set of the other type
 * replaces it. Both setters store first and check for the simulated failure afterwards, so a
 * caller that catches the error still reads the new value back.
 */
#include "platform/headless/MemoryPreferenceStore.hpp"

#include <stdexcept>

namespace grove {

int MemoryPreferenceStore::getInt(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return 0;
    // get_if gives null when the key holds a string, so a type mismatch reads as 0, like a missing
    // key.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : 0;
}

std::string MemoryPreferenceStore::getString(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return "";
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : "";
}

void MemoryPreferenceStore::setInt(const std::string& key, int value) {
    values_[key] = value;
    checkWrite(key);
}

void MemoryPreferenceStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    checkWrite(key);
}

bool MemoryPreferenceStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

std::vector<std::pair<std::string, std::string>> MemoryPreferenceStore::entries() const {
    std::vector<std::pair<std::string, std::string>> out;
    // The map iterates in ascending key order, so the result does not depend on the order of the
    // sets.
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value))
            out.emplace_back(key, std::to_string(*i));
        else
            out.emplace_back(key, std::get<std::string>(value));
    }
    return out;
}

void MemoryPreferenceStore::checkWrite(const std::string& key) const {
    if (failWrites_)
        throw PreferenceWriteError("preference '" + key + "' could not be saved (writes set to fail)", failErrno_);
}

}  // namespace grove
