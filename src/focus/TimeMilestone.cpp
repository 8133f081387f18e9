/*
 * Counts the periods and minutes in the record file and shows them against a fixed ladder of
 * goals. Reading the file and drawing are separate: intUI recounts and then draws, while a
 * language change only redraws from the stored counts. Rows and ladder entries are matched by
 * index.
 */
#include "focus/TimeMilestone.hpp"

#include <charconv>
#include <string>

#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "focus/AlarmRecordList.hpp"
#include "language/LanguageManager.hpp"
#include "platform/Files.hpp"

namespace grove {

const std::vector<TimeMilestone::Milestone>& TimeMilestone::ladder() {
    static const std::vector<Milestone> l{
        {false, 1, 200001},   {true, 60, 200002},   {false, 10, 200003}, {true, 600, 200004},
        {false, 50, 200005},  {false, 100, 200006}, {true, 6000, 200007},
    };
    return l;
}

void TimeMilestone::intUI() {
    // Cleared first, so a refresh counts from zero and a failed read shows no progress.
    periods = minutes = 0;
    const auto text = services().files->readAll(AlarmRecordList::FileName);
    // A missing or unreadable file counts as no record; the record list reports and keeps it.
    if (const auto records = text ? AlarmRecordList::fromJson(*text) : std::nullopt) {
        for (const AlarmRecordListJson& r : records->data) {
            int m = 0;
            const auto [end, ec] = std::from_chars(r.Time.data(), r.Time.data() + r.Time.size(), m);
            // A record whose minutes are empty, negative, too large or followed by other
            // characters adds neither a period nor minutes.
            if (ec != std::errc() || end != r.Time.data() + r.Time.size() || m < 0) continue;
            ++periods;
            // The total stops at 1000000, and comparing against the room left avoids overflow: at
            // 999990 with 25 more, 25 exceeds 10, so the cap is stored.
            minutes = m > 1000000 - minutes ? 1000000 : minutes + m;
        }
    }
    show();
}

namespace {
// Minutes as hours to a tenth, rounded down so that a goal never reads as met before it is:
// 90 is "1.5", 59 is "0.9", 600 is "10".
std::string hours(int minutes) {
    // Widened before multiplying so that large counts cannot overflow. 90 minutes give 900 / 60 =
    // 15 tenths, shown as "1.5".
    const long long tenths = static_cast<long long>(minutes) * 10 / 60;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10) {
        text += '.';
        text += std::to_string(tenths % 10);
    }
    return text;
}
}  // namespace

std::string TimeMilestone::progressText(int have, int goal, bool inMinutes, const std::string& minuteWord,
                                        const std::string& hourWord) {
    const int shown = have >= goal ? goal : have;
    if (!inMinutes) return std::to_string(shown) + " / " + std::to_string(goal);
    // The goal, not the count, picks the unit, so both numbers in a row share it: 45 minutes
    // towards 600 reads "0.7 / 10" with the hour word.
    if (goal < 60) return std::to_string(shown) + " / " + std::to_string(goal) + " " + minuteWord;
    return hours(shown) + " / " + hours(goal) + " " + hourWord;
}

void TimeMilestone::show() {
    const auto& l = ladder();
    std::string minuteWord, hourWord;
    if (!languageManager) languageManager = scene()->findComponent<LanguageManager>("LanguageManager");
    if (auto* words = languageManager) minuteWord = words->ShowWord(20001), hourWord = words->ShowWord(HourWord);
    // Stops at the shorter of the two lists, so extra rows stay untouched.
    for (size_t i = 0; i < rows.size() && i < l.size(); ++i) {
        const int have = l[i].minutes ? minutes : periods;
        const bool done = have >= l[i].goal;
        if (rows[i].reached) rows[i].reached->setActive(done);
        if (rows[i].progress)
            rows[i].progress->setText(progressText(have, l[i].goal, l[i].minutes, minuteWord, hourWord));
    }
}

void TimeMilestone::IntLanguage() {
    if (!languageManager) languageManager = scene()->findComponent<LanguageManager>("LanguageManager");
    if (!languageManager) return;
    const auto& l = ladder();
    for (size_t i = 0; i < rows.size() && i < l.size(); ++i)
        if (rows[i].caption) rows[i].caption->setText(languageManager->ShowWord(l[i].word));
    // The progress texts contain unit words too, so they are redrawn along with the captions.
    show();
}

}  // namespace grove
