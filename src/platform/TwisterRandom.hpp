#pragma once
#include <cstdint>
#include <random>

#include "platform/Random.hpp"

namespace grove {

// A Mersenne twister behind the shared generator; how it is seeded is the subclass's.
class TwisterRandom : public Random {
public:
    explicit TwisterRandom(uint32_t seed) : engine_(seed) {}
    int range(int minInclusive, int maxExclusive) override;
    float value() override;

protected:
    std::mt19937 engine_;
};

}  // namespace grove
