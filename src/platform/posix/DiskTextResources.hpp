#pragma once
#include <optional>
#include <string>

#include "platform/Log.hpp"
#include "platform/TextResources.hpp"

namespace grove {

// Text resources and assets in a resource folder: load("Language") reads "<dir>/Language.txt",
// assetPath("pictures/oak.svg") gives "<dir>/pictures/oak.svg". Paths with ".." are refused,
// so nothing outside the folder is reached. What is missing is logged as an error.
class DiskTextResources : public TextResources {
public:
    DiskTextResources(std::string dir, Log& log);

    std::optional<std::string> load(const std::string& name) const override;
    std::string assetPath(const std::string& relative) const override;
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    Log& log_;
};

}  // namespace grove
