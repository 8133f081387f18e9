/*
 * Converts between the model's look settings and their text code. One table gives the order,
 * member and range of each field, and checking, reading, collecting and applying all walk it or
 * its order. Text goes through pieces and readField to become values; of and write go the other
 * way. Range checks are made in check alone, so it has to come before read and apply.
 */
#include "style/StyleCode.hpp"

#include <algorithm>

#include "platform/SafeText.hpp"
#include "platform/Utf8.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

// The row order is the code's format: moving a row would make existing codes set the wrong
// settings.
const std::array<StyleCode::Field, StyleCode::FieldCount>& StyleCode::fields() {
    using M = ModelManager;
    // The panel colour also takes -1 (panels made invisible), so that a code the app writes for
    // such a look can be read back.
    static const std::array<Field, FieldCount> table{{
        {"Time24Mode", &M::Time24Mode, 0, 1},
        {"FlipClcokMode", &M::FlipClcokMode, 0, 1},
        {"ShowSecondMode", &M::ShowSecondMode, 0, 1},
        {"ClockStyleId", &M::ClockStyleId, 0, 6},
        {"ShowWeek", &M::ShowWeek, 0, 1},
        {"ShowDay", &M::ShowDay, 0, 1},
        {"ShowCardLine", &M::ShowCardLine, 0, 1},
        {"FontId", &M::FontId, 0, 6},
        {"FontColorId", &M::FontColorId, 0, 25},
        {"BgColorId", &M::BgColorId, 0, 25},
        {"BgImageId", &M::BgImageId, -1, 7},
        {"TimeBgColorId", &M::TimeBgColorId, -1, 25},
    }};
    return table;
}

namespace {
bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

int StyleCode::readField(std::string_view piece, int field) {
    size_t i = 0;
    while (i < piece.size() && blank(piece[i])) ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) negative = piece[i++] == '-';
    const size_t digitsFrom = i;
    // The limit keeps the value under a thousand million, so it cannot overflow; digits left over
    // then fail the end-of-piece test below.
    long value = 0;
    while (i < piece.size() && piece[i] >= '0' && piece[i] <= '9' && value < 100000000) value = value * 10 + (piece[i++] - '0');
    const bool digits = i > digitsFrom;
    while (i < piece.size() && blank(piece[i])) ++i;
    // The whole piece must be used up, so "-", "1x" and "- 1" are all refused: a sign needs its
    // digits directly after it.
    if (!digits || i != piece.size())
        throw NotANumber("style code field " + std::to_string(field) + " \"" + safeText(piece, 8) + "\" is not a number");
    return int(negative ? -value : value);
}

// Only one-character texts are padded: 7 gives "07", while 25 and -1 already fill two places.
std::string StyleCode::writeField(int value) {
    std::string s = std::to_string(value);
    return s.size() == 1 ? "0" + s : s;
}

size_t StyleCode::length(std::string_view text) { return utf8::length(text); }

std::vector<std::string> StyleCode::pieces(std::string_view text) {
    std::vector<std::string> out;
    // Two characters a piece; a broken byte is a character of its own.
    for (size_t i = 0; i < text.size();) {
        // Offsets are in bytes while pieces are counted in characters, so a piece may be longer
        // than two bytes; an odd last character forms a piece alone.
        const size_t end = std::min(text.size(), i + utf8::offsetOf(text.substr(i), 2));
        out.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

bool StyleCode::check(std::string_view code) {
    const auto p = pieces(code);
    // Both tests are needed: 23 characters also make twelve pieces, the last with one character.
    if (p.size() != FieldCount || length(code) != Length) return false;
    for (int k = 0; k < FieldCount; ++k) {
        const int v = readField(p[size_t(k)], k + 1);
        const Field& f = fields()[size_t(k)];
        if (v < f.lo || v > f.hi) return false;
    }
    return true;
}

// Does not test ranges or the total length, only the number of pieces and that each is a number.
StyleCode::Values StyleCode::read(std::string_view code) {
    const auto p = pieces(code);
    if (p.size() != FieldCount) throw NotANumber("a style code has twelve fields");
    Values v{};
    for (int k = 0; k < FieldCount; ++k) v[size_t(k)] = readField(p[size_t(k)], k + 1);
    return v;
}

StyleCode::Values StyleCode::of(const ModelManager& m) {
    Values v{};
    for (int k = 0; k < FieldCount; ++k) v[size_t(k)] = m.*(fields()[size_t(k)].setting);
    return v;
}

// Overwrites every listed setting as given, so values from outside need check first.
void StyleCode::apply(const Values& v, ModelManager& m) {
    for (int k = 0; k < FieldCount; ++k) m.*(fields()[size_t(k)].setting) = v[size_t(k)];
}

// The result has 24 characters only while each value fits two places; a value of 100 would add a
// third and shift the fields after it.
std::string StyleCode::write(const Values& v) {
    std::string code;
    for (int x : v) code += writeField(x);
    return code;
}

}  // namespace grove
