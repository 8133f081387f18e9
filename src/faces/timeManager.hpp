#pragma once
// The controller of one flip face: writes the whole face from the clock and, every frame, flips
// a card when its value changes (or, in plain mode, rewrites every label).
#include <array>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "platform/DateTime.hpp"

namespace grove {

class AnimationPlayer;
class ColorManager;
class FontManager;
class Label;
class ModelManager;
class Node;

class timeManager : public Component {
public:
    int hour = 0;
    int minute = 0;
    int second = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    int showTime = 0;
    std::string week;
    Label* HourUpUpText = nullptr;
    Label* HourUpDownText = nullptr;
    Label* HourDownUpText = nullptr;
    Label* HourDownDownText = nullptr;
    Label* MinuteUpUpText = nullptr;
    Label* MinuteUpDownText = nullptr;
    Label* MinuteDownUpText = nullptr;
    Label* MinuteDownDownText = nullptr;
    Label* SecondUpUpText = nullptr;
    Label* SecondUpDownText = nullptr;
    Label* SecondDownUpText = nullptr;
    Label* SecondDownDownText = nullptr;
    Label* SecondUpUpText2 = nullptr;
    Label* SecondUpDownText2 = nullptr;
    Label* SecondDownUpText2 = nullptr;
    Label* SecondDownDownText2 = nullptr;
    Label* WeekText = nullptr;
    Node* Week = nullptr;
    Label* DayText = nullptr;
    Node* Day = nullptr;
    AnimationPlayer* HourChangeAnim = nullptr;
    AnimationPlayer* MinuteChangeAnim = nullptr;
    AnimationPlayer* SecondChangeAnim = nullptr;
    Label* LogText = nullptr;
    Label* AMPM = nullptr;
    Node* AMPMObject = nullptr;
    std::vector<Node*> CardLine;
    std::vector<Node*> TimeBg;
    ModelManager* modelManager = nullptr;
    FontManager* fontManager = nullptr;
    ColorManager* colorManager = nullptr;

    void awake() override;
    void start() override;
    void update() override;
    // Unseen under a window: no flips. Seen again, the face shows the present at once, without
    // flipping through what it missed.
    bool restsUnderCover() const override { return true; }
    void onUncovered() override;

    void IntTime();
    void IsFlipClockMode();
    void secondControl();
    void minuteControl();
    void hourModeControl();
    void hourControl();
    void hourControl12HourMode();
    void SetFonts();
    void SetFontsColor();
    void EnShortWeek();
    void CnWeek();
    void AMPMTextDisplayWeekText();

    // The hour as the 12-hour display writes it (12, 1..11) and its mark.
    static int hour12(int h) { return h % 12 == 0 ? 12 : h % 12; }
    static const char* meridiem(int h) { return h < 12 ? "AM" : "PM"; }

private:
    ModelManager& model();
    std::array<Label*, 16> digits() const;
    // The operations above read the clock once each and hand that reading to these steps.
    DateTime readClock() const;
    void writeTime(const DateTime& now);
    void flipSecond(const DateTime& now);
    void flipMinute(const DateTime& now);
    void flipHour(const DateTime& now);
    void flipHour12(const DateTime& now);
    void writeWeek(const DateTime& now);
    void writeDate(const DateTime& now);
    void keepLineCurrent(const DateTime& now);
    int lineHour_ = -1;  // the hour and day the mark, weekday and date were written for
    int lineDay_ = -1;
};

}  // namespace grove
