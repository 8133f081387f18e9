#pragma once
#include "platform/DeviceClock.hpp"

namespace grove {

// A clock that moves only when told: tests and the script driver set and advance it.
class ManualClock : public DeviceClock {
public:
    explicit ManualClock(DateTime start = DateTime());
    DateTime now() const override;
    void set(DateTime t);
    // Moves the clock by `seconds` (negative goes back), to the millisecond.
    void advance(double seconds);

private:
    DateTime now_;
};

}  // namespace grove
