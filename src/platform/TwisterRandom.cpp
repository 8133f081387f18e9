#include "platform/TwisterRandom.hpp"

namespace grove {

int TwisterRandom::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float TwisterRandom::value() {
    // The top 24 bits make an exact float in [0, 1); a float distribution can round up to 1.
    return float(engine_() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace grove
