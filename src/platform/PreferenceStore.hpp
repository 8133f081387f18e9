#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace grove {

// A write that could not be persisted. errorNumber() is the system's errno for the cause
// (ENOSPC: the disk is full, EROFS: read-only...), 0 when there was none.
class PreferenceWriteError : public std::runtime_error {
public:
    PreferenceWriteError(const std::string& what, int errorNumber)
        : std::runtime_error(what), errorNumber_(errorNumber) {}
    int errorNumber() const { return errorNumber_; }

private:
    int errorNumber_;
};

// Integers and texts by key, kept across runs. A key never written reads as 0 or "".
// A write that cannot be persisted throws PreferenceWriteError; the value stays in memory.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual int getInt(const std::string& key) const = 0;
    virtual std::string getString(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    // Every stored key with its value as text, sorted by key.
    virtual std::vector<std::pair<std::string, std::string>> entries() const = 0;
    // Groups the writes between them: the store persists once, when the outermost batch ends
    // (and throws there if it cannot). Stores that keep nothing on disk need not care.
    virtual void beginBatch() {}
    virtual void endBatch() {}
    // Keeps what the store holds now where a person can find it, before defaults replace it
    // (the file store renames its file aside). Stores that keep nothing on disk need not care.
    virtual void keepCopyAside(const std::string& reason) { (void)reason; }
};

// Scoped batch: every set inside is written to disk once, at the end.
class PreferenceBatch {
public:
    explicit PreferenceBatch(PreferenceStore& store) : store_(store) { store_.beginBatch(); }
    PreferenceBatch(const PreferenceBatch&) = delete;
    PreferenceBatch& operator=(const PreferenceBatch&) = delete;
    // Persists; a failure throws from here.
    void commit() {
        if (open_) {
            open_ = false;
            store_.endBatch();
        }
    }
    ~PreferenceBatch() {
        if (open_) {
            open_ = false;
            try {
                store_.endBatch();
            } catch (...) {
                // Unwinding already: the write failure that brought us here is the one reported.
            }
        }
    }

private:
    PreferenceStore& store_;
    bool open_ = true;
};

}  // namespace grove
