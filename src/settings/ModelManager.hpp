#pragma once
// The one record of all user settings. Every component reads the settings from here and every
// writer sets a field, refreshes what shows it and asks DataManager to save the whole record.
#include <string>

#include "engine/Component.hpp"
#include "platform/DateTime.hpp"

namespace grove {

class ModelManager : public Component {
public:
    int Time24Mode = 1;
    int FlipClcokMode = 1;
    int ShowSecondMode = 1;
    int ClockStyleId = 0;
    int ShowWeek = 1;
    int ShowDay = 1;
    int ShowCardLine = 1;
    int ShowUI = 1;                        // not stored
    int ShowAlarm = 1;
    int ShowAphorism = 1;
    int TomatoClockAlamTime = -1;
    DateTime TomatoClockAlamStartTime;     // not stored; the zero date-time
    std::string TomatoClockAlamStartTimeToString;
    int AlmClipId = 0;
    int TreeId = 0;                        // not stored
    std::string AlarmDec;                  // not stored
    int BgmClipId = -1;
    int FontId = 2;
    int FontColorId = 0;
    int BgColorId = 1;
    int BgImageId = 0;
    int TimeBgColorId = 2;
    int IsFirstOpen = 0;
    std::string DisplayLanguage;
    std::string StyleID;                   // not stored
    // 1 once the privacy notice was accepted. Stored after the twenty keys under its own key, and
    // kept by the first-start rule: it belongs to the person, not to the look.
    int PrivacyAccepted = 0;
    // Finished focus periods whose record could not be written yet (a full disk, a file that
    // cannot be replaced): the JSON array of their records, empty when none waits. Stored with
    // the settings under its own key, so the period outlives the app until it is in the file.
    std::string PendingRecords;

    void start() override;
};

}  // namespace grove
