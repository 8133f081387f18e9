#pragma once
#include <string>

namespace grove {

// The developer log. Never shown to the user.
class Log {
public:
    virtual ~Log() = default;
    virtual void info(const std::string& line) = 0;
    virtual void error(const std::string& line) = 0;
};

}  // namespace grove
