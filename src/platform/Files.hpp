#pragma once
#include <optional>
#include <string>

namespace grove {

// Files in the app's data folder. Names are plain file names inside that folder: a name with a
// path separator or ".." is refused, so stored data can never be written elsewhere.
class Files {
public:
    virtual ~Files() = default;
    virtual std::string dataPath() const = 0;
    virtual bool exists(const std::string& name) const = 0;
    virtual std::optional<std::string> readAll(const std::string& name) const = 0;
    // Replaces the whole file atomically (temp file, flush, rename); false on failure.
    virtual bool writeAll(const std::string& name, const std::string& text) = 0;
    // The system's errno of the last writeAll that failed (0: unknown), for telling the user why.
    virtual int lastWriteError() const { return 0; }
};

}  // namespace grove
