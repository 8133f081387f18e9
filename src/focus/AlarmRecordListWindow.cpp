// The focus record window: the summary, the last seven days and the rows in view.
#include "focus/AlarmRecordList.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "faces/TwoDigits.hpp"
#include "focus/FocusText.hpp"
#include "focus/TreeRecord.hpp"
#include "language/LanguageManager.hpp"
#include "engine/ScrollView.hpp"
#include "platform/JsonText.hpp"
#include "platform/SafeText.hpp"
#include "platform/Utf8.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

namespace {



std::string shortWeekday(int weekday, const std::string& language) {
    static const char* cn[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
    if (language == "Chinese") return cn[weekday];
    return datefmt::englishWeekday(weekday).substr(0, 3);
}

int64_t dayNumber(const DateTime& t) { return t.milliseconds() / 86400000; }

}  // namespace


// --- The window ----------------------------------------------------------------------------------

void AlarmRecordList::IntUI() {
    services().log->info("AlarmRecordList IntUI");
    setPath();
    ReadJson();
    ClearList();
    fillSummary();
    fillList();
}

void AlarmRecordList::IntLanguage() {
    if (!languageManager) languageManager = scene()->findComponent<LanguageManager>("LanguageManager");
    if (!languageManager) throw std::runtime_error("AlarmRecordList: no word lookup (object \"LanguageManager\")");
    if (title) title->setText(languageManager->ShowWord(140000));
    if (PlantBtnText) PlantBtnText->setText(languageManager->ShowWord(140001));
    if (Label* tips = NoRecordTips ? NoRecordTips->get<Label>() : nullptr) tips->setText(languageManager->ShowWord(140002));
    // The summary and the rows are in the display language too.
    if (node()->activeInHierarchy()) {
        fillSummary();
        ClearList();
        fillList();
    }
}

void AlarmRecordList::InstantiateList(int iconId, const std::string& dec, const std::string& timeBetween) {
    TreeRecord* row = originObject ? originObject->get<TreeRecord>() : nullptr;
    if (!row || !parentTransForm) throw std::runtime_error("AlarmRecordList: no row template or list area");
    for (Image* icon : row->TreeIcon)
        if (icon) icon->node()->setActive(false);
    // A tree id that no icon stands for (a hand-edited file) shows the row without an icon.
    if (iconId >= 0 && iconId < int(row->TreeIcon.size()) && row->TreeIcon[size_t(iconId)])
        row->TreeIcon[size_t(iconId)]->node()->setActive(true);
    if (row->TimeBetween) row->TimeBetween->setText(timeBetween);
    if (row->Dec) row->Dec->setText(dec);
    Node::instantiate(*originObject, parentTransForm);
}

void AlarmRecordList::SetContentBottom(int top) {
    if (!parentTransForm) throw std::runtime_error("AlarmRecordList: no list area");
    parentTransForm->setOffsetMax({0, float(top)});
}

void AlarmRecordList::showNoRecordTips() {
    if (NoRecordTips) NoRecordTips->setActive(true);
}
void AlarmRecordList::hideNoRecordTips() {
    if (NoRecordTips) NoRecordTips->setActive(false);
}

void AlarmRecordList::ClearList() {
    if (parentTransForm) parentTransForm->detachChildren();
    rows_.clear();
    pinned_.clear();
}
void AlarmRecordList::refreshUI() { ClearList(); }

AlarmRecordList::Words AlarmRecordList::words() {
    if (!languageManager) languageManager = scene()->findComponent<LanguageManager>("LanguageManager");
    if (!languageManager) return {"Today", "This week", "min", "Time unknown"};
    return {languageManager->ShowWord(140003), languageManager->ShowWord(140004), languageManager->ShowWord(20001),
            languageManager->ShowWord(140005)};
}

const ModelManager* AlarmRecordList::model() {
    if (!modelManager_) modelManager_ = scene()->findComponent<ModelManager>("ModelManager");
    return modelManager_;
}

std::string AlarmRecordList::language() {
    const ModelManager* m = model();
    return m ? m->DisplayLanguage : std::string();
}

bool AlarmRecordList::twelveHour() {
    const ModelManager* m = model();
    return m && m->Time24Mode == 0;
}

void AlarmRecordList::fillSummary() {
    const std::string lang = language();
    const Words w = words();
    const DateTime now = services().clock->now();
    const int64_t today = dayNumber(now);
    // The week starts on Monday.
    const int64_t monday = today - (now.weekday() + 6) % 7;
    int perDay[7] = {};
    int todayMinutes = 0, weekMinutes = 0;
    for (const AlarmRecordListJson& r : alarmRecords.data) {
        const auto start = focustext::parseGeneral(r.StartTime);
        const auto minutes = focustext::plainInteger(r.Time);
        if (!start || !minutes || *minutes <= 0 || *minutes > 24 * 60) continue;
        const int64_t day = dayNumber(*start);
        const int m = int(*minutes);
        if (day == today) todayMinutes += m;
        if (day >= monday && day <= today) weekMinutes += m;
        if (day > today - 7 && day <= today) perDay[6 - (today - day)] += m;
    }
    if (TodayText) TodayText->setText(w.today + "  " + std::to_string(todayMinutes) + " " + w.minutes);
    if (WeekText) WeekText->setText(w.week + "  " + std::to_string(weekMinutes) + " " + w.minutes);
    const int most = std::max(1, *std::max_element(perDay, perDay + 7));
    for (size_t i = 0; i < DayBars.size() && i < 7; ++i) {
        if (Node* fill = i < DayFills.size() ? DayFills[i] : nullptr) {
            // An empty day keeps a sliver, so the chart reads as seven days.
            const float f = perDay[i] > 0 ? std::max(0.04f, float(perDay[i]) / float(most)) : 0.015f;
            fill->setAnchors(0, 1 - f, 1, 1);
        }
        const DateTime day = DateTime::fromMilliseconds((today - 6 + int64_t(i)) * 86400000);
        if (i < DayNames.size() && DayNames[i]) DayNames[i]->setText(shortWeekday(day.weekday(), lang));
        if (i < DayMinutes.size() && DayMinutes[i])
            DayMinutes[i]->setText(perDay[i] > 0 ? std::to_string(perDay[i]) : "");
    }
}

// The list has a row per record, newest first, but row nodes only for the rows in view: the
// list area is as high as all of them, and update() makes and drops rows as it scrolls.
void AlarmRecordList::fillList() {
    const size_t n = alarmRecords.data.size();
    if (n == 0)
        showNoRecordTips();
    else
        hideNoRecordTips();
    SetContentBottom(int(float(n) * RowHeight));
    placeRows(true);
}

void AlarmRecordList::update() {
    if (parentTransForm && originObject) placeRows(false);
}

Node* AlarmRecordList::childOnDemand(std::string_view name) {
    if (name.substr(0, 3) != "Row" || !parentTransForm || !originObject) return nullptr;
    size_t row = 0;
    const char* b = name.data() + 3;
    const char* e = name.data() + name.size();
    auto [p, ec] = std::from_chars(b, e, row);
    if (ec != std::errc() || p != e || b == e || row >= alarmRecords.data.size()) return nullptr;
    // Whoever asked holds it: it stays until the list is filled anew, wherever the list scrolls.
    pinned_.insert(row);
    if (auto it = rows_.find(row); it != rows_.end()) return it->second;
    ScrollView* view = nullptr;
    for (Node* n = parentTransForm->parent(); n && !view; n = n->parent()) view = n->get<ScrollView>();
    const RectF list = parentTransForm->worldBounds();
    if (view && list.h > 0) {
        // Its top to the top of the view, as far as the list scrolls. The view's offset is in
        // its own units: one step, then the rest by the ratio that step showed.
        const float unitPx = list.h / (float(alarmRecords.data.size()) * RowHeight);
        const float want = list.y + float(row) * RowHeight * unitPx - view->node()->worldBounds().y;
        const float from = view->scrollOffset();
        view->scrollTo(from + want);
        const float moved = list.y - parentTransForm->worldBounds().y;
        if (std::fabs(moved) > 0.5f && std::fabs(moved - want) > 0.5f && std::fabs(view->scrollOffset() - from - want) < 0.5f)
            view->scrollTo(from + want * (want / moved));
    }
    placeRows(false);
    if (auto it = rows_.find(row); it != rows_.end()) return it->second;
    makeRow(row);  // no view to scroll: made where it is
    return rows_[row];
}

void AlarmRecordList::placeRows(bool rebuild) {
    const size_t n = alarmRecords.data.size();
    // Before the first layout the view is unknown: the first rows, a screenful and more.
    constexpr size_t UnplacedRows = 24;
    size_t first = 0, last = std::min(n, UnplacedRows);
    ScrollView* view = nullptr;
    for (Node* p = parentTransForm->parent(); p && !view; p = p->parent()) view = p->get<ScrollView>();
    const RectF list = parentTransForm->worldBounds();
    if (view && n > 0 && list.h > 0) {
        const RectF port = view->node()->worldBounds();
        const double rowPx = double(list.h) / double(n);
        // A screen above the view and two below (where a list is read on to), so a fling shows
        // rows already made.
        const double from = double(port.y) - double(port.h) - double(list.y);
        const double to = double(port.y) + 3.0 * double(port.h) - double(list.y);
        first = size_t(std::clamp(std::floor(from / rowPx), 0.0, double(n)));
        last = size_t(std::clamp(std::ceil(to / rowPx), double(first), double(n)));
    }
    if (rebuild) {
        ClearList();
    } else {
        for (auto it = rows_.begin(); it != rows_.end();) {
            if ((it->first < first || it->first >= last) && !pinned_.count(it->first)) {
                it->second->destroy();
                it = rows_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (size_t row = first; row < last; ++row)
        if (!rows_.count(row)) makeRow(row);
}

void AlarmRecordList::makeRow(size_t row) {
    const std::string lang = language();
    const bool h12 = twelveHour();
    const Words w = words();
    auto clockText = [&](const DateTime& t) {
        // Chinese puts the mark before the time: 下午8:41.
        if (!h12) return datefmt::format(t, "HH:mm", lang);
        return datefmt::format(t, lang == "Chinese" ? "tth:mm" : "h:mm tt", lang);
    };
    // Newest first: the file keeps the order in which the records were added.
    const AlarmRecordListJson& r = alarmRecords.data[alarmRecords.data.size() - 1 - row];
    const auto start = focustext::parseGeneral(r.StartTime);
    const auto end = focustext::parseGeneral(r.EndTime);
    std::string between;
    if (start) {
        between = lang == "Chinese" ? datefmt::format(*start, "M月d日 ", lang) + shortWeekday(start->weekday(), lang)
                                    : shortWeekday(start->weekday(), lang) + datefmt::format(*start, ", MMM d", lang);
        between += "   " + clockText(*start);
        if (end) between += " \u2013 " + clockText(*end);
    } else {
        // Times that cannot be read: the row still tells its minutes.
        between = w.unknown;
    }
    const auto minutes = focustext::plainInteger(r.Time);
    // Cut by characters, never inside one.
    std::string dec = (minutes ? std::to_string(*minutes) : std::string(utf8::cut(r.Time, 12))) + " " + w.minutes;
    if (!r.Dec.empty()) dec += "  \u00b7  " + std::string(utf8::cut(r.Dec, 80));
    const auto tree = focustext::plainInteger(r.TreeId);
    InstantiateList(tree && *tree >= 0 && *tree < focustext::TreeKinds ? int(*tree) : -1, dec, between);
    Node* placed = parentTransForm->child(parentTransForm->childCount() - 1);
    placed->setActive(true);
    placed->setName("Row" + std::to_string(row));
    placed->setAnchors(0, 0, 1, 0);
    const float top = float(row) * RowHeight;
    placed->setOffsets(0, top, 0, top + RowHeight - 12);
    rows_[row] = placed;
}

}  // namespace grove
