#pragma once
// A word of the word table with a place for a value ("%s left", "%d min", "上午%s"): the value
// takes the first "%s" or "%d"; a word without either (a table edited by hand) gets the value
// beside it, before or after.
#include <string>

namespace grove {

enum class ValueBeside { Before, After };

inline std::string fillWord(std::string word, const std::string& value, ValueBeside missing = ValueBeside::After) {
    for (const char* mark : {"%s", "%d"}) {
        const size_t at = word.find(mark);
        if (at != std::string::npos) return word.replace(at, 2, value);
    }
    return missing == ValueBeside::Before ? value + " " + word : word + " " + value;
}

}  // namespace grove
