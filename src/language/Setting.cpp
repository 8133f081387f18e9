/*
 * Sets the menu's captions from fixed word ids through the language manager. The words are fetched
 * at the moment of the call, so IntLanguage has to run again after the display language changes.
 */
#include "language/Setting.hpp"

#include "engine/BindTo.hpp"
#include "engine/Label.hpp"
#include "language/LanguageManager.hpp"

namespace grove {

void Setting::IntLanguage() {
    if (!languageManager) languageManager = bindTo<LanguageManager>(*this, "LanguageManager", "Setting");
    // Skips unassigned labels, so a menu lacking some entries still gets its other captions.
    auto word = [&](Label* l, int id) {
        if (l) l->setText(languageManager->ShowWord(id));
    };
    word(title, 10000);
    word(HourTime, 10001);
    word(FlipClock, 10002);
    word(DisplaySecond, 10003);
    word(DisplayDay, 10004);
    word(DisplayWeek, 10005);
    word(DisplayAlarm, 10006);
    word(DisplayAphorism, 10007);
    word(DisplayLine, 10008);
    word(_Font, 10009);
    word(_FontColor, 10010);
    word(TimeBackgroundColor, 10011);
    word(BackgroundColor, 10012);
    word(BackgroundImage, 10013);
    // TreeWin captions its buttons with 10014 and 10020 as well, so a change to either word shows
    // in both windows.
    word(AlarmTime, 10014);
    word(AlarmSound, 10015);
    word(WhiteNoise, 10016);
    word(Language, 10017);
    word(ClockStyle, 10018);
    word(StyleID, 10019);
    word(Forest, 10020);
    word(DisplayHeading, 10021);
    word(LookHeading, 10022);
    word(FocusHeading, 10023);
    word(AlarmRecord, 10024);
    word(Privacy, 10025);
    word(DisplayEntry, 10026);
    word(Milestones, 10027);
    word(GeneralHeading, 10028);
}

}  // namespace grove
