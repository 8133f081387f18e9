#pragma once
#include <optional>
#include <string>

namespace grove {

// Named text resources shipped with the app ("Language", "Aphorism_en", ...).
class TextResources {
public:
    virtual ~TextResources() = default;
    // The whole text, or nullopt (and a logged error) when there is no such resource.
    virtual std::optional<std::string> load(const std::string& name) const = 0;
    // Path of a binary asset such as a picture ("pictures/oak.svg"); empty when missing.
    virtual std::string assetPath(const std::string& relative) const = 0;
};

}  // namespace grove
