#pragma once
#include <cstdint>
#include <random>

#include "platform/Random.hpp"

namespace grove {

// A repeatable generator: the same seed gives the same sequence on every run.
class SeededRandom : public Random {
public:
    explicit SeededRandom(uint32_t seed = 1);
    int range(int minInclusive, int maxExclusive) override;
    float value() override;
    void reseed(uint32_t seed);

private:
    std::mt19937 engine_;
};

}  // namespace grove
