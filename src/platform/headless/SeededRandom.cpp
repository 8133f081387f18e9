#include "platform/headless/SeededRandom.hpp"

namespace grove {

SeededRandom::SeededRandom(uint32_t seed) : engine_(seed) {}

void SeededRandom::reseed(uint32_t seed) { engine_.seed(seed); }

int SeededRandom::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float SeededRandom::value() {
    // The top 24 bits make an exact float in [0, 1); a float distribution can round up to 1.
    return float(engine_() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace grove
