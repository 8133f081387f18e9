#pragma once
// Reading the script driver's input: lines, words, numbers and durations, with the bounds that
// keep every scripted run finite and its virtual clock inside the calendar the app shows.
#include <streambuf>
#include <string>
#include <vector>

#include "platform/DateTime.hpp"

namespace grove::script {

// A bad line: the message names what was wrong; the driver adds the line number.
struct Error {
    std::string message;
};

// Longest `wait`, `swipe` or `advance`: 30 days of virtual time.
constexpr double kMaxDuration = 30.0 * 24 * 3600;
// The years the virtual clock may show.
constexpr int kFirstYear = 1970, kLastYear = 9999;
constexpr const char* kRangeText = "1970-9999";

bool timeInRange(const DateTime& t);

// The command text of one raw line: without a trailing CR and leading blanks; empty for a
// blank line or a comment ('#').
std::string commandText(std::string line);
// The words of a command, split at blanks.
std::vector<std::string> words(const std::string& text);
// A finite number; throws Error naming `what` otherwise.
double number(const std::string& word, const char* what);
// A number of seconds from 0 to kMaxDuration; throws Error naming `what` otherwise.
double duration(const std::string& word, const char* what);

// A script's bytes from a file descriptor (a file or a pipe). Unlike a file stream it gives up
// when a read is interrupted by a stop signal, so a run waiting for its next line ends too.
class ScriptInput : public std::streambuf {
public:
    explicit ScriptInput(int fd) : fd_(fd) {}
    ~ScriptInput() override;
    ScriptInput(const ScriptInput&) = delete;
    ScriptInput& operator=(const ScriptInput&) = delete;

protected:
    int_type underflow() override;

private:
    int fd_;
    char buffer_[4096];
};

}  // namespace grove::script
