#pragma once
#include <cstdio>
#include <string>

namespace grove {

// The integer format "00": two decimal digits with a leading zero, as hours and minutes are shown.
inline std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace grove
