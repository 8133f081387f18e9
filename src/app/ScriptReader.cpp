/*
 * Turns script input into checked values: a stream buffer refills from a descriptor it owns, a raw
 * line is cut down to its command, the command is split into words, and words are parsed as
 * numbers or durations. A bad word leaves as an Error, thrown before any value is returned.
 */
#include "app/ScriptReader.hpp"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/SafeText.hpp"
#include "platform/posix/StopSignals.hpp"

namespace grove::script {

bool timeInRange(const DateTime& t) {
    static const DateTime first = DateTime::fromParts(kFirstYear, 1, 1);
    static const DateTime last = DateTime::fromParts(kLastYear, 12, 31, 23, 59, 59, 999);
    return t >= first && t <= last;
}

std::string commandText(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return "";
    return line.substr(first);
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

double number(const std::string& w, const char* what) {
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    // strtod stops at the first character it cannot use, so the end test rejects "5s". "inf" and
    // an overflowing "1e999" are read in full and fail isfinite; an empty word would pass both,
    // hence its own test.
    if (w.empty() || end != w.c_str() + w.size() || !std::isfinite(v))
        throw Error{std::string(what) + " wants a number, not '" + safeText(w) + "'"};
    return v;
}

double duration(const std::string& w, const char* what) {
    const double v = number(w, what);
    if (v < 0) throw Error{std::string(what) + " wants a duration of 0 or more"};
    if (v > kMaxDuration)
        throw Error{std::string(what) + " wants a duration of at most 30 days (2592000 s), not " + safeText(w)};
    return v;
}

ScriptInput::~ScriptInput() {
    if (fd_ >= 0) ::close(fd_);
}

ScriptInput::int_type ScriptInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
        if (n > 0) {
            setg(buffer_, buffer_, buffer_ + n);
            return traits_type::to_int_type(*gptr());
        }
        // Other signals just restart the read. End of input, a read error and a stop signal all
        // look like eof to the reader.
        if (n < 0 && errno == EINTR && !stopsignals::received()) continue;
        return traits_type::eof();
    }
}

}  // namespace grove::script
