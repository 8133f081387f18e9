#pragma once
#include <cstdint>

#include "platform/TwisterRandom.hpp"

namespace grove {

// A repeatable generator: the same seed gives the same sequence on every run.
class SeededRandom : public TwisterRandom {
public:
    explicit SeededRandom(uint32_t seed = 1) : TwisterRandom(seed) {}
    void reseed(uint32_t seed) { engine_.seed(seed); }
};

}  // namespace grove
