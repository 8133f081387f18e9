#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"

namespace grove {

// The preference store on disk: "prefs.json" in the data folder, a flat JSON object mapping
// each key to an integer or a text, read at construction and rewritten whole (atomically) on
// every set.
//
// Faults: a file that cannot be read or parsed, or is not an object, is renamed aside to
// "prefs.json.corrupt-<YYYYMMDD-HHMMSS>" and the store starts empty. A value of another type
// than the one read (a text read as an integer, a float, a boolean, null, an array...) reads
// as 0 or "", and an integer beyond 32 bits is clamped; each logs one error per key. Such
// values are written back unchanged until the key is set.
class JsonFilePreferenceStore : public PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.json";

    JsonFilePreferenceStore(std::string folder, Log& log);

    int getInt(const std::string& key) const override;
    std::string getString(const std::string& key) const override;
    // Both setters keep the value in memory, then save; a failed save throws std::runtime_error
    // and leaves the previous file as it was.
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) const override;
    std::vector<std::pair<std::string, std::string>> entries() const override;

    const std::string& filePath() const { return path_; }

    void beginBatch() override { ++batchDepth_; }
    void endBatch() override;

private:
    struct Value {
        enum class Kind { Integer, Text, Other };
        Kind kind = Kind::Integer;
        long long integer = 0;  // Integer: possibly beyond 32 bits
        // Text: the text. Other, and an Integer read from the file: the value's JSON text as
        // found, so that it is logged and written back exactly (even beyond 64 bits).
        std::string text;
        std::string found;      // Other: what it is, for the log ("a boolean (true)")
    };

    void load();
    void keepAside(const std::string& why);
    void save(const std::string& key);
    static std::string integerText(const Value& v);
    void reportOnce(const std::string& key, const std::string& problem) const;

    std::string path_;
    Log& log_;
    std::map<std::string, Value> values_;
    mutable std::set<std::string> reported_;
    // False when an unreadable file could not be moved aside: it is then never overwritten.
    bool mayWrite_ = true;
    int batchDepth_ = 0;
    std::string pendingKey_;  // the first key set inside the open batch, for the error message
};

}  // namespace grove
