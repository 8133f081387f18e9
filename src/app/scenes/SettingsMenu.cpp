#include "app/scenes/SettingsMenu.hpp"

#include <memory>
#include <string>

#include "ads/ChoseScenes.hpp"
#include "app/scenes/Look.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "faces/DisplayToggles.hpp"
#include "screen/UIManager.hpp"

namespace grove {

namespace {

constexpr float RowHeight = 104;
constexpr float ColumnWidth = 960;

Node* row(Node* content, const std::string& name, float top) {
    Node* r = content->createChild(name);
    r->setAnchors(0.5f, 0, 0.5f, 0);
    r->setOffsets(-ColumnWidth / 2, top, ColumnWidth / 2, top + RowHeight - 8);
    r->add<Image>(Color::rgb(255, 255, 255, 12))->setCornerRadius(18);
    return r;
}

void caption(Node* r, const std::string& name, const std::string& text) {
    Node* c = r->createChild(name);
    c->setAnchors(0, 0, 1, 1);
    c->setOffsets(36, 0, -160, 0);
    auto* l = c->add<Label>(text);
    l->setFont(look::CaptionFont);
    l->setFontSize(34);
    l->setAlign(HAlign::Left, VAlign::Middle);
    l->setColor(look::Ink);
}

void heading(Node* content, const std::string& name, const std::string& text, float top) {
    Node* h = content->createChild(name);
    h->setAnchors(0.5f, 0, 0.5f, 0);
    h->setOffsets(-ColumnWidth / 2 + 12, top, ColumnWidth / 2, top + 64);
    auto* l = h->add<Label>(text);
    l->setFont(look::CaptionFont);
    l->setFontSize(28);
    l->setAlign(HAlign::Left, VAlign::Bottom);
    l->setColor(look::Amber);
}

template <class Toggle>
void toggleRow(Node* content, const char* className, const char* captionName, const char* text, float top) {
    Node* r = row(content, std::string(className) + "Row", top);
    caption(r, captionName, text);
    Node* t = r->createChild(className);
    t->setAnchors(1, 0.5f, 1, 0.5f);
    t->setOffsets(-150, -30, -36, 30);
    auto* toggle = t->add<Toggle>();
    Node* on = t->createChild("SwitchOnBtn");
    on->fill();
    on->add<Image>(std::string("icons/toggle_on.svg"))->setPreserveAspect(true);
    Node* off = t->createChild("SwitchOffBtn");
    off->fill();
    off->add<Image>(std::string("icons/toggle_off.svg"))->setPreserveAspect(true);
    toggle->SwitchOnBtn = on;
    toggle->SwitchOffBtn = off;
    // The whole row is the tap target.
    r->add<Button>()->bind(t, [](Node& n, int) {
        if (auto* d = n.get<DisplayToggle>()) d->SwitchBtnClick();
    });
}

void entryRow(Node* content, const char* opName, const char* captionName, const char* text, Node* ui,
              void (UIManager::*op)(), float top) {
    Node* r = row(content, opName, top);
    caption(r, captionName, text);
    Node* chevron = r->createChild("Chevron");
    chevron->setAnchors(1, 0.5f, 1, 0.5f);
    chevron->setOffsets(-84, -22, -40, 22);
    chevron->add<Image>(std::string("icons/chevron.svg"), look::InkDim)->setPreserveAspect(true);
    r->add<Button>()->bind(ui, op);
}

}  // namespace

float buildSettingsMenu(Node* content, Node* ui) {
    float y = 12;
    heading(content, "DisplayHeading", "Display", y);
    y += 72;
    toggleRow<Time24ModeSwitchBtn>(content, "Time24ModeSwitchBtn", "HourTime", "24-hour time", y);
    toggleRow<FlipClockModeSwitchBtn>(content, "FlipClockModeSwitchBtn", "FlipClock", "Flip cards", (y += RowHeight));
    toggleRow<ShowSecondBtn>(content, "ShowSecondBtn", "DisplaySecond", "Seconds", (y += RowHeight));
    toggleRow<ShowDayBtn>(content, "ShowDayBtn", "DisplayDay", "Date", (y += RowHeight));
    toggleRow<ShowWeekBtn>(content, "ShowWeekBtn", "DisplayWeek", "Weekday", (y += RowHeight));
    toggleRow<ShowAlarmBtn>(content, "ShowAlarmBtn", "DisplayAlarm", "Focus timer", (y += RowHeight));
    toggleRow<ShowAphorismBtn>(content, "ShowAphorismBtn", "DisplayAphorism", "Saying", (y += RowHeight));
    toggleRow<ShowCardLineBtn>(content, "ShowCardLineBtn", "DisplayLine", "Card lines", (y += RowHeight));
    y += RowHeight + 16;

    heading(content, "LookHeading", "Look", y);
    y += 72;
    struct Entry {
        const char* op;
        const char* caption;
        const char* text;
        void (UIManager::*fn)();
    };
    const Entry look[] = {
        {"OpenClockStyleSettingWin", "ClockStyle", "Clock face", &UIManager::OpenClockStyleSettingWin},
        {"OpenFontSettingWin", "_Font", "Font", &UIManager::OpenFontSettingWin},
        {"OpenFontColorSettingWin", "_FontColor", "Digit colour", &UIManager::OpenFontColorSettingWin},
        {"OpenTimeBgColorSettingWin", "TimeBackgroundColor", "Card colour", &UIManager::OpenTimeBgColorSettingWin},
        {"OpenBgColorSettingWin", "BackgroundColor", "Background colour", &UIManager::OpenBgColorSettingWin},
        {"OpenBgImageSettingWin", "BackgroundImage", "Background picture", &UIManager::OpenBgImageSettingWin},
        {"OpenMyStyleWin", "StyleID", "Style code", &UIManager::OpenMyStyleWin},
    };
    for (const Entry& e : look) {
        entryRow(content, e.op, e.caption, e.text, ui, e.fn, y);
        y += RowHeight;
    }
    y += 16;
    heading(content, "FocusHeading", "Focus and sound", y);
    y += 72;
    const Entry focus[] = {
        {"OpenAlarmTimeSettingWin", "AlarmTime", "Focus time", &UIManager::OpenAlarmTimeSettingWin},
        {"OpenTreeSettingWin", "Forest", "Trees", &UIManager::OpenTreeSettingWin},
        {"OpenAlarmRecordListWin", "AlarmRecord", "Focus record", &UIManager::OpenAlarmRecordListWin},
        {"OpenAlarmAudioSettingWin", "AlarmSound", "Alarm sound", &UIManager::OpenAlarmAudioSettingWin},
        {"OpenBgmSettingWin", "WhiteNoise", "Background sound", &UIManager::OpenBgmSettingWin},
        {"OpenLanguageSettingWin", "Language", "Language", &UIManager::OpenLanguageSettingWin},
        {"OpenPrivacyInstructionWin", "Privacy", "Privacy", &UIManager::OpenPrivacyInstructionWin},
    };
    for (const Entry& e : focus) {
        entryRow(content, e.op, e.caption, e.text, ui, e.fn, y);
        y += RowHeight;
    }
#ifdef GROVE_DEVELOPER_MENU
    // Debug builds: the advertising test bench.
    Node* adScene = row(content, "ChoseScenes", y + 16);
    caption(adScene, "AdScene", "Advertising test bench");
    adScene->add<Button>();
    adScene->add<ChoseScenes>();
    y += RowHeight + 16;
#endif
    return y + 40;
}

}  // namespace grove
