#pragma once
#include "platform/TwisterRandom.hpp"

namespace grove {

// The app's generator: a Mersenne twister seeded from the system's entropy source.
class StdRandom : public TwisterRandom {
public:
    StdRandom();
};

}  // namespace grove
