#pragma once
#include "platform/DeviceClock.hpp"

namespace grove {

// The machine's local wall-clock time, to the millisecond.
class SystemClock : public DeviceClock {
public:
    DateTime now() const override;
};

}  // namespace grove
