#include "platform/StdRandom.hpp"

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

StdRandom::StdRandom() : TwisterRandom(freshSeed()) {}

}  // namespace grove
