#include "app/scenes/SettingsMenu.hpp"

#include <memory>
#include <string>

#include "ads/ChoseScenes.hpp"
#include "app/scenes/Look.hpp"
#include "app/scenes/WindowLayout.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "faces/DisplayToggles.hpp"
#include "screen/UIManager.hpp"

namespace grove {

namespace {

constexpr float RowHeight = 96;  // a row's own height; rows stand 8 units apart
constexpr float RowGap = 8;

Node* row(WindowLayout& layout, const std::string& name) {
    Node* r = layout.content->createChild(name);
    r->add<Image>(Color::rgb(255, 255, 255, 12))->setCornerRadius(18);
    return layout.add(r, RowHeight, RowGap);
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

void heading(WindowLayout& layout, const std::string& name, const std::string& text, float gap) {
    Node* h = layout.content->createChild(name);
    auto* l = h->add<Label>(text);
    l->setFont(look::CaptionFont);
    l->setFontSize(28);
    l->setAlign(HAlign::Left, VAlign::Bottom);
    l->setColor(look::Amber);
    layout.add(h, 56, gap);
}

template <class Toggle>
void toggleRow(WindowLayout& layout, const char* className, const char* captionName, const char* text) {
    Node* r = row(layout, std::string(className) + "Row");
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

void entryRow(WindowLayout& layout, const char* opName, const char* captionName, const char* text, Node* ui,
              void (UIManager::*op)()) {
    Node* r = row(layout, opName);
    caption(r, captionName, text);
    Node* chevron = r->createChild("Chevron");
    chevron->setAnchors(1, 0.5f, 1, 0.5f);
    chevron->setOffsets(-84, -22, -40, 22);
    chevron->add<Image>(std::string("icons/chevron.svg"), look::InkDim)->setPreserveAspect(true);
    r->add<Button>()->bind(ui, op);
}

}  // namespace

void buildSettingsMenu(WindowLayout& layout, Node* ui) {
    heading(layout, "DisplayHeading", "Display", 12);
    toggleRow<Time24ModeSwitchBtn>(layout, "Time24ModeSwitchBtn", "HourTime", "24-hour time");
    toggleRow<FlipClockModeSwitchBtn>(layout, "FlipClockModeSwitchBtn", "FlipClock", "Flip cards");
    toggleRow<ShowSecondBtn>(layout, "ShowSecondBtn", "DisplaySecond", "Seconds");
    toggleRow<ShowDayBtn>(layout, "ShowDayBtn", "DisplayDay", "Date");
    toggleRow<ShowWeekBtn>(layout, "ShowWeekBtn", "DisplayWeek", "Weekday");
    toggleRow<ShowAlarmBtn>(layout, "ShowAlarmBtn", "DisplayAlarm", "Focus timer");
    toggleRow<ShowAphorismBtn>(layout, "ShowAphorismBtn", "DisplayAphorism", "Saying");
    toggleRow<ShowCardLineBtn>(layout, "ShowCardLineBtn", "DisplayLine", "Card lines");

    struct Entry {
        const char* op;
        const char* caption;
        const char* text;
        void (UIManager::*fn)();
    };
    heading(layout, "LookHeading", "Look", 32);
    const Entry look[] = {
        {"OpenClockStyleSettingWin", "ClockStyle", "Clock face", &UIManager::OpenClockStyleSettingWin},
        {"OpenFontSettingWin", "_Font", "Font", &UIManager::OpenFontSettingWin},
        {"OpenFontColorSettingWin", "_FontColor", "Digit colour", &UIManager::OpenFontColorSettingWin},
        {"OpenTimeBgColorSettingWin", "TimeBackgroundColor", "Card colour", &UIManager::OpenTimeBgColorSettingWin},
        {"OpenBgColorSettingWin", "BackgroundColor", "Background colour", &UIManager::OpenBgColorSettingWin},
        {"OpenBgImageSettingWin", "BackgroundImage", "Background picture", &UIManager::OpenBgImageSettingWin},
        {"OpenMyStyleWin", "StyleID", "Style code", &UIManager::OpenMyStyleWin},
    };
    for (const Entry& e : look) entryRow(layout, e.op, e.caption, e.text, ui, e.fn);

    heading(layout, "FocusHeading", "Focus and sound", 32);
    const Entry focus[] = {
        {"OpenAlarmTimeSettingWin", "AlarmTime", "Focus time", &UIManager::OpenAlarmTimeSettingWin},
        {"OpenTreeSettingWin", "Forest", "Trees", &UIManager::OpenTreeSettingWin},
        {"OpenAlarmRecordListWin", "AlarmRecord", "Focus record", &UIManager::OpenAlarmRecordListWin},
        {"OpenAlarmAudioSettingWin", "AlarmSound", "Alarm sound", &UIManager::OpenAlarmAudioSettingWin},
        {"OpenBgmSettingWin", "WhiteNoise", "Background sound", &UIManager::OpenBgmSettingWin},
    };
    for (const Entry& e : focus) entryRow(layout, e.op, e.caption, e.text, ui, e.fn);

    heading(layout, "GeneralHeading", "General", 32);
    const Entry general[] = {
        {"OpenLanguageSettingWin", "Language", "Language", &UIManager::OpenLanguageSettingWin},
        {"OpenPrivacyInstructionWin", "Privacy", "Privacy", &UIManager::OpenPrivacyInstructionWin},
    };
    for (const Entry& e : general) entryRow(layout, e.op, e.caption, e.text, ui, e.fn);
#ifdef GROVE_DEVELOPER_MENU
    // Debug builds: the advertising test bench.
    Node* adScene = row(layout, "ChoseScenes");
    caption(adScene, "AdScene", "Advertising test bench");
    adScene->add<Button>();
    adScene->add<ChoseScenes>();
#endif
    layout.add(layout.content->createChild("End"), 0, 24);
}

}  // namespace grove
