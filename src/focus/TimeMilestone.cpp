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
    periods = minutes = 0;
    const auto text = services().files->readAll(AlarmRecordList::FileName);
    // A missing or unreadable file counts as no record; the record list reports and keeps it.
    if (const auto records = text ? AlarmRecordList::fromJson(*text) : std::nullopt) {
        for (const AlarmRecordListJson& r : records->data) {
            int m = 0;
            const auto [end, ec] = std::from_chars(r.Time.data(), r.Time.data() + r.Time.size(), m);
            if (ec != std::errc() || end != r.Time.data() + r.Time.size() || m < 0) continue;
            ++periods;
            minutes = m > 1000000 - minutes ? 1000000 : minutes + m;
        }
    }
    show();
}

void TimeMilestone::show() {
    const auto& l = ladder();
    std::string unit;
    if (!languageManager) languageManager = scene()->findComponent<LanguageManager>("LanguageManager");
    if (auto* words = languageManager) unit = " " + words->ShowWord(20001);
    for (size_t i = 0; i < rows.size() && i < l.size(); ++i) {
        const int have = l[i].minutes ? minutes : periods;
        const bool done = have >= l[i].goal;
        if (rows[i].reached) rows[i].reached->setActive(done);
        if (rows[i].progress)
            rows[i].progress->setText(std::to_string(done ? l[i].goal : have) + " / " + std::to_string(l[i].goal) +
                                      (l[i].minutes ? unit : ""));
    }
}

void TimeMilestone::IntLanguage() {
    if (!languageManager) languageManager = scene()->findComponent<LanguageManager>("LanguageManager");
    if (!languageManager) return;
    const auto& l = ladder();
    for (size_t i = 0; i < rows.size() && i < l.size(); ++i)
        if (rows[i].caption) rows[i].caption->setText(languageManager->ShowWord(l[i].word));
    show();
}

}  // namespace grove
