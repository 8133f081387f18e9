/*
 * Shows the time on cards made of several labels, either by rewriting them all at each update
 * (mode 0) or by flipping the ones that changed (mode 1); with other modes update() leaves the
 * face alone. hour, minute and second hold what the cards show now, and a flip compares them with
 * the clock, puts the old value on the Up labels and the new one on the Down labels, then plays
 * the animation. The day-part mark, weekday and date have their own record in lineHour_ and
 * lineDay_.
 */
#include "faces/timeManager.hpp"

#include <stdexcept>

#include "appearance/ColorManager.hpp"
#include "appearance/FontManager.hpp"
#include "engine/AnimationPlayer.hpp"
#include "engine/Label.hpp"
#include "engine/Scene.hpp"
#include "faces/TwoDigits.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

namespace {

void put(Label* l, const std::string& text) {
    if (!l) throw std::runtime_error("a flip-face label is not assigned");
    l->setText(text);
}

// While this is false the flips leave their card alone, so a running animation never has its texts
// changed by them.
bool flipEnded(AnimationPlayer* p) {
    if (!p) throw std::runtime_error("a flip-face animation player is not assigned");
    return p->normalizedTime() >= 1.0f;
}

// Indexed by weekday(), with Sunday as 0; kCn below keeps the same order.
const char* const kEnShort[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kCn[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};

}  // namespace

ModelManager& timeManager::model() {
    if (!modelManager) throw std::runtime_error("timeManager has no settings record (object \"ModelManager\")");
    return *modelManager;
}

void timeManager::awake() {
    if (!modelManager) modelManager = scene()->findComponent<ModelManager>("ModelManager");
    if (!fontManager) fontManager = scene()->findComponent<FontManager>("FontManager");
    if (!colorManager) colorManager = scene()->findComponent<ColorManager>("ColorManager");
}

void timeManager::start() {
    // Fills hour, minute and second first, so the first update has the shown values to compare
    // with and does not flip from unset ones.
    IntTime();
    SetFonts();
    SetFontsColor();
}

// The labels that share the chosen font and colour. The mark, weekday and date labels are not
// among them and keep their own.
std::array<Label*, 16> timeManager::digits() const {
    return {HourUpUpText,    HourUpDownText,    HourDownUpText,    HourDownDownText,
            MinuteUpUpText,  MinuteUpDownText,  MinuteDownUpText,  MinuteDownDownText,
            SecondUpUpText,  SecondUpDownText,  SecondDownUpText,  SecondDownDownText,
            SecondUpUpText2, SecondUpDownText2, SecondDownUpText2, SecondDownDownText2};
}

void timeManager::SetFonts() {
    const int id = model().FontId;
    if (!fontManager) fontManager = scene()->findComponent<FontManager>("FontManager");
    if (!fontManager) throw std::runtime_error("no font list (object \"FontManager\")");
    const std::string& f = fontManager->fontAt(id, 2);
    for (Label* l : digits()) {
        if (!l) throw std::runtime_error("a flip-face label is not assigned");
        l->setFont(f);
    }
}

void timeManager::SetFontsColor() {
    if (!colorManager) colorManager = scene()->findComponent<ColorManager>("ColorManager");
    if (!colorManager) throw std::runtime_error("no palette (object \"ColorManager\")");
    const Color c = colorManager->colorAt(model().FontColorId, 0);
    for (Label* l : digits()) {
        if (!l) throw std::runtime_error("a flip-face label is not assigned");
        l->setColor(c);
    }
}

DateTime timeManager::readClock() const { return services().clock->now(); }

void timeManager::update() { IsFlipClockMode(); }

void timeManager::onUncovered() {
    const int mode = model().FlipClcokMode;
    if (mode != 0 && mode != 1) return;  // such a face is written by the refresh only
    // A flip that the window cut short ends where it would have, on the value written now.
    for (AnimationPlayer* p : {HourChangeAnim, MinuteChangeAnim, SecondChangeAnim})
        if (p) p->finish();
    // This also sets hour, minute and second to the present, so the next update does not start a
    // flip to catch up.
    IntTime();
}

void timeManager::IntTime() { writeTime(readClock()); }

void timeManager::writeTime(const DateTime& now) {
    // Looked up again so that the time can be written before awake() has run.
    if (!modelManager) modelManager = scene()->findComponent<ModelManager>("ModelManager");
    hour = now.hour();
    minute = now.minute();
    second = now.second();
    year = now.year();
    month = now.month();
    day = now.day();

    std::string h;
    if (model().Time24Mode != 0) {
        put(AMPM, "");
        h = twoDigits(hour);
    } else {
        put(AMPM, meridiem(hour));
        h = twoDigits(hour12(hour));
    }
    // All the card's labels get the same text, so no old value is left on any of them.
    for (Label* l : {HourUpUpText, HourUpDownText, HourDownUpText, HourDownDownText}) put(l, h);
    const std::string m = twoDigits(minute);
    for (Label* l : {MinuteUpUpText, MinuteUpDownText, MinuteDownUpText, MinuteDownDownText}) put(l, m);
    // Seconds have a card for each digit, unlike hours and minutes: 7 gives "0" and "7".
    const std::string tens = std::to_string(second / 10), ones = std::to_string(second % 10);
    for (Label* l : {SecondUpUpText, SecondUpDownText, SecondDownUpText, SecondDownDownText}) put(l, tens);
    for (Label* l : {SecondUpUpText2, SecondUpDownText2, SecondDownUpText2, SecondDownDownText2}) put(l, ones);
    writeWeek(now);
    writeDate(now);
    // Marks the line as current, so keepLineCurrent() leaves it alone until the hour or day
    // changes.
    lineHour_ = hour;
    lineDay_ = day;
}

void timeManager::writeDate(const DateTime& now) {
    // Read at each write, so a changed device language reaches the date the next time it is
    // written.
    const std::string culture = services().device ? services().device->languageName() : std::string();
    put(DayText, datefmt::format(now, "MMM d,yyyy", culture));
}

// One reading of the clock serves the whole refresh, so a second, minute or hour that turns
// while it runs cannot give cards of two different times.
void timeManager::IsFlipClockMode() {
    const int mode = model().FlipClcokMode;
    if (mode != 0 && mode != 1) return;
    const DateTime now = readClock();
    if (mode == 0) {
        // Runs at every update, yet costs little drawing: Label::setText marks the node only when
        // the text differs.
        writeTime(now);
    } else {
        flipSecond(now);
        flipMinute(now);
        if (model().Time24Mode == 1)
            flipHour(now);
        else
            flipHour12(now);
        keepLineCurrent(now);
    }
}

// In flip mode the cards alone follow the clock; the mark, weekday and date are brought up to
// date here when the hour or the day has moved on, so a face left running overnight is right.
void timeManager::keepLineCurrent(const DateTime& now) {
    // The hour catches noon and midnight, where the mark changes. The day is needed for a gap of
    // exactly a day: from 9 o'clock on the 3rd to 9 o'clock on the 4th the hour is the same.
    if (now.hour() == lineHour_ && now.day() == lineDay_) return;
    lineHour_ = now.hour();
    lineDay_ = now.day();
    put(AMPM, model().Time24Mode != 0 ? "" : meridiem(now.hour()));
    writeWeek(now);
    writeDate(now);
    year = now.year();
    month = now.month();
    day = now.day();
}

void timeManager::secondControl() { flipSecond(readClock()); }

void timeManager::flipSecond(const DateTime& now) {
    // A change that comes during a flip is not lost: `second` keeps the shown value, and a later
    // update sees the difference. If a flip from 12 to 13 ends when the clock is at 14, the next
    // one goes straight from 13 to 14, and longer delays skip the values between.
    if (!flipEnded(SecondChangeAnim)) return;
    if (now.second() == second) return;
    // The old value has to be written before `second` is replaced below. From 9 to 10 the Up
    // labels get "0" and "9", the Down labels "1" and "0"; both digits share one animation, so the
    // tens card flips even when its digit stays.
    put(SecondUpUpText, std::to_string(second / 10));
    put(SecondUpDownText, std::to_string(second / 10));
    put(SecondUpUpText2, std::to_string(second % 10));
    put(SecondUpDownText2, std::to_string(second % 10));
    second = now.second();
    put(SecondDownUpText, std::to_string(second / 10));
    put(SecondDownDownText, std::to_string(second / 10));
    put(SecondDownUpText2, std::to_string(second % 10));
    put(SecondDownDownText2, std::to_string(second % 10));
    // Played last, once all the labels are in place.
    SecondChangeAnim->play("flip");
}

void timeManager::minuteControl() { flipMinute(readClock()); }

void timeManager::flipMinute(const DateTime& now) {
    if (!flipEnded(MinuteChangeAnim)) return;
    if (now.minute() == minute) return;
    // Same order as for the seconds: from 59 to 0 the Up labels get "59" and the Down labels "00".
    put(MinuteUpUpText, twoDigits(minute));
    put(MinuteUpDownText, twoDigits(minute));
    minute = now.minute();
    put(MinuteDownUpText, twoDigits(minute));
    put(MinuteDownDownText, twoDigits(minute));
    MinuteChangeAnim->play("flip");
}

void timeManager::hourModeControl() {
    if (model().Time24Mode == 1)
        hourControl();
    else
        hourControl12HourMode();
}

void timeManager::hourControl() { flipHour(readClock()); }

void timeManager::flipHour(const DateTime& now) {
    if (!flipEnded(HourChangeAnim)) return;
    if (now.hour() == hour) return;
    put(HourUpUpText, twoDigits(hour));
    put(HourUpDownText, twoDigits(hour));
    hour = now.hour();
    put(HourDownUpText, twoDigits(hour));
    put(HourDownDownText, twoDigits(hour));
    HourChangeAnim->play("flip");
}

void timeManager::hourControl12HourMode() { flipHour12(readClock()); }

void timeManager::flipHour12(const DateTime& now) {
    if (!flipEnded(HourChangeAnim)) return;
    // `hour` stays in 24-hour form and only the label texts go through hour12(), so this
    // comparison works the same in both hour modes and switching between them needs no conversion.
    if (now.hour() == hour) return;
    put(HourUpUpText, twoDigits(hour12(hour)));
    put(HourUpDownText, twoDigits(hour12(hour)));
    hour = now.hour();
    put(HourDownUpText, twoDigits(hour12(hour)));
    put(HourDownDownText, twoDigits(hour12(hour)));
    HourChangeAnim->play("flip");
}

void timeManager::EnShortWeek() { writeWeek(readClock()); }

void timeManager::writeWeek(const DateTime& now) {
    week = datefmt::englishWeekday(now.weekday());
    put(WeekText, kEnShort[now.weekday()]);
}

void timeManager::CnWeek() {
    const DateTime now = readClock();
    week = datefmt::englishWeekday(now.weekday());
    // Lasts only until writeWeek() next runs and puts the English short form back: at the next
    // update in mode 0, at the next change of hour or day in flip mode.
    put(WeekText, kCn[now.weekday()]);
}

void timeManager::AMPMTextDisplayWeekText() {
    // The weekday moves into the AMPM label, which the 24-hour display otherwise leaves empty. It
    // stays there until the mark is next written.
    if (model().Time24Mode != 1 || model().ShowSecondMode != 1) return;
    put(WeekText, "");
    put(AMPM, datefmt::englishWeekday(readClock().weekday()));
}

}  // namespace grove
