#pragma once
// Starting the clock when the user logs in: an entry in the desktop's autostart folder. The
// entry itself is the truth of whether it is on. The app provides it among the services'
// extensions; without one, the switch shows off and cannot be turned on.
#include <string>

namespace grove {

class LoginStart {
public:
    // Whether the entry is there now.
    virtual bool enabled() const = 0;
    // Writes the entry; false with `error` set (one line, for the log) when it could not be.
    virtual bool enable(std::string& error) = 0;
    // Removes the entry (nothing else); false with `error` set when it is still there.
    virtual bool disable(std::string& error) = 0;

protected:
    ~LoginStart() = default;
};

}  // namespace grove
