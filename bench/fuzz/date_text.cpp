// Fuzz target: the date-time texts read back from stored files: the ISO form (player records)
// and the general date-and-time text of either language (focus records). What reads is a real
// date-time in range, and writing it gives a text that reads back as the same moment.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "focus/FocusText.hpp"
#include "platform/DateTime.hpp"

using grove::DateTime;

namespace {

void checkRange(const DateTime& t) {
    if (t.year() < 1 || t.year() > 9999 || t.month() < 1 || t.month() > 12 || t.day() < 1 || t.day() > 31) std::abort();
    if (DateTime::fromParts(t.year(), t.month(), t.day(), t.hour(), t.minute(), t.second(), t.millisecond()) != t)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto t = DateTime::parseIso(text)) {
        checkRange(*t);
        const auto again = DateTime::parseIso(t->toIso());
        // toIso leaves the milliseconds out.
        if (!again || *again != t->addMilliseconds(-t->millisecond())) std::abort();
    }
    if (const auto t = grove::focustext::parseGeneral(text)) {
        checkRange(*t);
        if (t->millisecond() != 0) std::abort();
        for (const char* language : {"English", "Chinese"}) {
            const auto again = grove::focustext::parseGeneral(grove::datefmt::general(*t, language));
            if (!again || *again != *t) std::abort();
        }
    }
    return 0;
}
