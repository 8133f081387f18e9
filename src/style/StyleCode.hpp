#pragma once
// The style code: the twelve settings of the look as 24 characters, two for each setting, in
// a fixed field order. Writing gives each value's decimal text, a single character padded
// with a leading "0"; reading takes each two-character piece as a signed integer (an optional
// sign, blanks before or after the digits) and accepts the code only when every field lies
// within its range.
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace grove {

class ModelManager;

class StyleCode {
public:
    static constexpr int FieldCount = 12;
    static constexpr size_t Length = 24;  // characters

    struct Field {
        const char* name;  // the setting's name, as logged
        int ModelManager::*setting;
        int lo, hi;  // accepted when read, both inclusive
    };
    // The fields in code order.
    static const std::array<Field, FieldCount>& fields();

    using Values = std::array<int, FieldCount>;

    // A piece that is not a number; reading a code stops there.
    struct NotANumber : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // One field's text: "07", " 7", "7 ", "+7", "-1". Anything else throws NotANumber naming
    // the field (counted from 1).
    static int readField(std::string_view piece, int field);
    // The value written as a field: "00" to "09", "10", "-1" (longer when out of range).
    static std::string writeField(int value);

    // Number of characters (UTF-8 code points) of a text, as the code's length is counted.
    static size_t length(std::string_view text);
    // The pieces of two characters, from the start: one for each even position below the length.
    static std::vector<std::string> pieces(std::string_view text);

    // Checks the pieces in field order, lower bound then upper bound; the first piece out of
    // range ends the check with false. A piece that is not a number, reached before any out-of-
    // range piece, throws NotANumber. Fewer or more than twelve pieces are not accepted.
    static bool check(std::string_view code);
    // The values of an accepted code (check() first).
    static Values read(std::string_view code);

    static Values of(const ModelManager& m);
    static void apply(const Values& v, ModelManager& m);
    static std::string write(const Values& v);
};

}  // namespace grove
