#pragma once
#include <cerrno>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/PreferenceStore.hpp"

namespace grove {

// A preference store in memory only. With setFailWrites(true) every set keeps the value in
// memory and then throws PreferenceWriteError with the given errno, as a store whose disk
// write failed does. keepCopyAside is counted, so tests can see a reset keep the old values.
class MemoryPreferenceStore : public PreferenceStore {
public:
    int getInt(const std::string& key) const override;
    std::string getString(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) const override;
    std::vector<std::pair<std::string, std::string>> entries() const override;

    void keepCopyAside(const std::string& reason) override { keptAside_.push_back(reason); }

    void setFailWrites(bool fail, int errorNumber = ENOSPC) {
        failWrites_ = fail;
        failErrno_ = errorNumber;
    }
    // The reasons given to keepCopyAside, in order.
    const std::vector<std::string>& keptAside() const { return keptAside_; }

private:
    void checkWrite(const std::string& key) const;

    std::map<std::string, std::variant<int, std::string>> values_;
    bool failWrites_ = false;
    int failErrno_ = 0;
    std::vector<std::string> keptAside_;
};

}  // namespace grove
