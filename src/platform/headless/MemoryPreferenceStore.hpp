#pragma once
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/PreferenceStore.hpp"

namespace grove {

// A preference store in memory only. With setFailWrites(true) every set keeps the value in
// memory and then throws std::runtime_error, as a store whose disk write failed does.
class MemoryPreferenceStore : public PreferenceStore {
public:
    int getInt(const std::string& key) const override;
    std::string getString(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) const override;
    std::vector<std::pair<std::string, std::string>> entries() const override;

    void setFailWrites(bool fail) { failWrites_ = fail; }

private:
    void checkWrite(const std::string& key) const;

    std::map<std::string, std::variant<int, std::string>> values_;
    bool failWrites_ = false;
};

}  // namespace grove
