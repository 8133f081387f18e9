#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/DeviceClock.hpp"
#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"

namespace grove {

// The preference store on disk: "prefs.json" in the data folder, a flat JSON object mapping
// each key to an integer or a text, read at construction and rewritten whole (atomically) on
// every set. A symbolic link at "prefs.json" stays a link: its target is rewritten.
//
// Faults: a file that was read but does not parse, nests too deep, or is not an object, is
// renamed aside to "prefs.json.corrupt-<YYYYMMDD-HHMMSS>" (named by the injected clock; beside
// the target when "prefs.json" is a link) and the store starts empty. A file that cannot be
// read at all (permission, I/O error) stays where it is and is never overwritten: the store
// runs on defaults in memory and every save fails. A value of another type than the one read
// (a text read as an integer, a float, a boolean, null, an array, a number too large for any
// type...) reads as 0 or "", and an integer beyond 32 bits
// is clamped; each logs one error per key. Such values are written back unchanged until the
// key is set.
class JsonFilePreferenceStore : public PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.json";

    JsonFilePreferenceStore(std::string folder, Log& log, const DeviceClock& clock);

    int getInt(const std::string& key) const override;
    std::string getString(const std::string& key) const override;
    // Both setters keep the value in memory, then save; a failed save throws
    // PreferenceWriteError and leaves the previous file as it was.
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) const override;
    std::vector<std::pair<std::string, std::string>> entries() const override;
    // Renames the file aside, as for a corrupt one; the next save starts a fresh file.
    void keepCopyAside(const std::string& reason) override;

    const std::string& filePath() const { return path_; }

    void beginBatch() override { ++batchDepth_; }
    void endBatch() override;

    struct Value {
        enum class Kind { Integer, Text, Other };
        Kind kind = Kind::Integer;
        long long integer = 0;  // Integer: possibly beyond 32 bits
        // Text: the text. Other, and an Integer read from the file: the value's JSON text as
        // found, so that it is logged and written back exactly (even beyond 64 bits).
        std::string text;
        std::string found;      // Other: what it is, for the log ("a boolean (true)")
    };
    using Values = std::map<std::string, Value>;

    // The values of a preference file's text; nullopt with the reason in *why when the text is
    // no JSON object (or nests too deep). Pure: the fuzz target and the tests call it directly.
    static std::optional<Values> parse(const std::string& text, std::string* why);
    // The file's text for `values`; *lossy is set when a text was not UTF-8 and got
    // replacement characters. parse(serialize(v)) gives back v.
    static std::string serialize(const Values& values, bool* lossy = nullptr);

private:
    void load();
    void keepAside(const std::string& why);
    void save(const std::string& what);
    static std::string integerText(const Value& v);
    void reportOnce(const std::string& key, const std::string& problem) const;

    std::string path_;
    Log& log_;
    const DeviceClock& clock_;
    Values values_;
    mutable std::set<std::string> reported_;
    // Set when the file on disk must not be overwritten (it could not be read, or not be kept
    // aside): why, and the errno behind it.
    std::string blocked_;
    int blockedErrno_ = 0;
    int batchDepth_ = 0;
    bool batchDirty_ = false;
};

}  // namespace grove
