#pragma once
// A fast 64-bit hash of plain values and strings, eight bytes a step: for telling whether what
// decides some pixels changed (a display item's look, a pixmap's key), not for security.
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace grove {

struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void word(uint64_t w) {
        h = (h ^ w) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    }
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (; n >= 8; b += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, b, 8);
            word(w);
        }
        if (n > 0) {
            uint64_t w = 0;
            std::memcpy(&w, b, n);
            word(w ^ (uint64_t(n) << 56));
        }
    }
    template <class T>
    Hasher& add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);
        return *this;
    }
    Hasher& add(const std::string& s) {
        add(s.size());
        bytes(s.data(), s.size());
        return *this;
    }
};

}  // namespace grove
