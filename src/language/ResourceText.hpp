#pragma once
// Reading the app's text resources (the word table, the sayings) as a careful reader would, so
// that a file saved by another editor reads the same: a UTF-8 byte-order mark at the start is
// skipped, a line ends at a line feed, a carriage return with a line feed, or a carriage return
// alone, and no line-end character stays in the line.
#include <string>
#include <string_view>
#include <vector>

namespace grove {

class Log;

std::vector<std::string_view> resourceLines(std::string_view text);

// Whether a line holds nothing but blanks.
bool isBlankLine(std::string_view line);

// `text`, cut to its first `maxChars` characters when longer; a cut is logged, naming `what`,
// with the start of the text quoted safely.
std::string boundedText(std::string_view text, size_t maxChars, Log& log, const std::string& what);

}  // namespace grove
