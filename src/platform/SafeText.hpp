#pragma once
#include <string>
#include <string_view>

namespace grove {

// Outside input (a command-line argument, a script line, a key from a file) made safe to show
// in a message: control bytes are escaped (a NUL as \0, a newline as \n, others as \xNN), bytes
// that are not UTF-8 become \xNN, and a text longer than `maxChars` characters is cut there
// and ends with "…". The result holds no raw control byte and is valid UTF-8.
std::string safeText(std::string_view text, size_t maxChars = 200);

}  // namespace grove
