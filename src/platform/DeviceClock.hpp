#pragma once
#include "platform/DateTime.hpp"

namespace grove {

// The device's local time.
class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual DateTime now() const = 0;
};

}  // namespace grove
