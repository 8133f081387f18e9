#include "platform/posix/StdRandom.hpp"

#include <chrono>
#include <cstdint>
#include <exception>

namespace grove {

namespace {

uint32_t freshSeed() {
    try {
        return std::random_device{}();
    } catch (const std::exception&) {
        // No entropy source on this machine: the clock still varies from run to run.
        return uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

}  // namespace

StdRandom::StdRandom() : engine_(freshSeed()) {}

int StdRandom::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float StdRandom::value() {
    // The top 24 bits make an exact float in [0, 1); a float distribution can round up to 1.
    return float(engine_() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace grove
