#pragma once

namespace grove {

// The shared random generator.
class Random {
public:
    virtual ~Random() = default;
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int range(int minInclusive, int maxExclusive) = 0;
    // Uniform float in [0, 1).
    virtual float value() = 0;
};

}  // namespace grove
