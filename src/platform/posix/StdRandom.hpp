#pragma once
#include <random>

#include "platform/Random.hpp"

namespace grove {

// The app's generator: a Mersenne twister seeded from the system's entropy source.
class StdRandom : public Random {
public:
    StdRandom();
    int range(int minInclusive, int maxExclusive) override;
    float value() override;

private:
    std::mt19937 engine_;
};

}  // namespace grove
