/*
 * Fills the columns of the settings window and the display window with rows, most of them a
 * rounded panel with a caption and a control, and wires their taps to components. Small helpers
 * build one kind of row each and hand it to the WindowLayout, so the order of calls is the order
 * in the column. Captions are passed on to the component that keeps them: Setting, the alarms
 * entry or a list of label and word number pairs. The display window repeats the menu's eight
 * toggles and links each to its twin by node name, which works only if the settings menu is built
 * first.
 */
#include "app/scenes/SettingsMenu.hpp"

#include <memory>
#include <string>

#include "ads/ChoseScenes.hpp"
#include "alarms/WakeAlarmsWin.hpp"
#include "app/scenes/Look.hpp"
#include "app/scenes/WindowLayout.hpp"
#include "app/scenes/Windows.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "desktop/DesktopMenu.hpp"
#include "faces/DisplayToggles.hpp"
#include "language/Setting.hpp"
#include "language/WindowWords.hpp"
#include "night/NightMenu.hpp"
#include "screen/UIManager.hpp"

namespace grove {

namespace {

constexpr float RowHeight = 96;  // a row's own height; rows stand 8 units apart
constexpr float RowGap = 8;

// Creates the panel under the layout's content and adds it as the next block, so a row's place is
// fixed by when this is called. Contents are added to the returned node afterwards.
Node* row(WindowLayout& layout, const std::string& name) {
    Node* r = layout.content->createChild(name);
    r->add<Image>(Color::rgb(255, 255, 255, 12))->setCornerRadius(18);
    return layout.add(r, RowHeight, RowGap);
}

Label* caption(Node* r, const std::string& name, const std::string& text) {
    Node* c = r->createChild(name);
    c->setAnchors(0, 0, 1, 1);
    // The text stops 160 units before the row's right edge. A switch begins 150 units from that
    // edge, which leaves 10 between them; rows with wider controls replace these offsets.
    c->setOffsets(36, 0, -160, 0);
    auto* l = c->add<Label>(text);
    l->setFont(look::CaptionFont);
    l->setFontSize(34);
    l->setAlign(HAlign::Left, VAlign::Middle);
    l->setColor(look::Ink);
    return l;
}

// A switch's on and off pictures, each filling the switch's node.
void switchPictures(Node* t, Node*& on, Node*& off) {
    // The pointers are references to the component's own fields, so creating the pictures also
    // connects them. Neither picture is hidden here.
    on = t->createChild("SwitchOnBtn");
    on->fill();
    on->add<Image>(std::string("icons/toggle_on.svg"))->setPreserveAspect(true);
    off = t->createChild("SwitchOffBtn");
    off->fill();
    off->add<Image>(std::string("icons/toggle_off.svg"))->setPreserveAspect(true);
}

// A switch of a menu component (the night or the desktop section): its row, caption, switch
// pictures and the whole row as the tap target; the caption joins the menu's words.
template <class Menu>
struct MenuSwitch {
    // Also the stem of the node names: "NightWarm" gives the row "NightWarmRow" and the caption
    // "NightWarmText", while the switch's node keeps the plain name.
    const char* name;
    const char* text;
    int word;
    // Which Switch member of the menu receives the two pictures. With pointers to members, one row
    // builder serves both NightMenu and DesktopMenu.
    typename Menu::Switch Menu::*sw;
    void (Menu::*op)();
};

// Here menuNode must be the node that carries `menu`, because the tap is bound to a method of the
// component on that node. Both callers pass the window they have just added the menu to.
template <class Menu>
void menuSwitchRow(WindowLayout& layout, Menu* menu, Node* menuNode, const MenuSwitch<Menu>& s) {
    Node* r = row(layout, std::string(s.name) + "Row");
    menu->words.push_back({caption(r, std::string(s.name) + "Text", s.text), s.word});
    Node* t = r->createChild(s.name);
    t->setAnchors(1, 0.5f, 1, 0.5f);
    t->setOffsets(-150, -30, -36, 30);
    // The outer parentheses are needed: `.` binds tighter than `->*`, so the member has to be
    // selected before its fields are named.
    switchPictures(t, (menu->*(s.sw)).SwitchOnBtn, (menu->*(s.sw)).SwitchOffBtn);
    r->add<Button>()->bind(menuNode, s.op);
}

// The toggle component sits on a child node named after its class, and the button on the row above
// it. buildDisplayWindow depends on both: it finds the toggle by that name and reaches the button
// through its parent.
template <class Toggle>
Label* toggleRow(WindowLayout& layout, const char* className, const char* captionName, const char* text) {
    Node* r = row(layout, std::string(className) + "Row");
    Label* l = caption(r, captionName, text);
    Node* t = r->createChild(className);
    t->setAnchors(1, 0.5f, 1, 0.5f);
    t->setOffsets(-150, -30, -36, 30);
    auto* toggle = t->add<Toggle>();
    switchPictures(t, toggle->SwitchOnBtn, toggle->SwitchOffBtn);
    // The whole row is the tap target.
    r->add<Button>()->bind(t, [](Node& n, int) {
        // Asks for the common DisplayToggle type, so the handler does not depend on which toggle
        // class the row was built with.
        if (auto* d = n.get<DisplayToggle>()) d->SwitchBtnClick();
    });
    return l;
}

// `ui` must carry the UIManager, since the tap calls `op` on that node's component. The row itself
// is named after the operation, and the caption is returned for the caller to store.
Label* entryRow(WindowLayout& layout, const char* opName, const char* captionName, const char* text, Node* ui,
                void (UIManager::*op)()) {
    Node* r = row(layout, opName);
    Label* l = caption(r, captionName, text);
    Node* chevron = r->createChild("Chevron");
    chevron->setAnchors(1, 0.5f, 1, 0.5f);
    chevron->setOffsets(-84, -22, -40, 22);
    chevron->add<Image>(std::string("icons/chevron.svg"), look::InkDim)->setPreserveAspect(true);
    r->add<Button>()->bind(ui, op);
    return l;
}

// The eight toggles, in the menu's order; `labels` receives their captions in that order.
void toggles(WindowLayout& layout, Label* (&labels)[8]) {
    labels[0] = toggleRow<Time24ModeSwitchBtn>(layout, "Time24ModeSwitchBtn", "HourTime", "24-hour time");
    labels[1] = toggleRow<FlipClockModeSwitchBtn>(layout, "FlipClockModeSwitchBtn", "FlipClock", "Flip cards");
    labels[2] = toggleRow<ShowSecondBtn>(layout, "ShowSecondBtn", "DisplaySecond", "Seconds");
    labels[3] = toggleRow<ShowDayBtn>(layout, "ShowDayBtn", "DisplayDay", "Date");
    labels[4] = toggleRow<ShowWeekBtn>(layout, "ShowWeekBtn", "DisplayWeek", "Weekday");
    labels[5] = toggleRow<ShowAlarmBtn>(layout, "ShowAlarmBtn", "DisplayAlarm", "Focus timer");
    labels[6] = toggleRow<ShowAphorismBtn>(layout, "ShowAphorismBtn", "DisplayAphorism", "Saying");
    labels[7] = toggleRow<ShowCardLineBtn>(layout, "ShowCardLineBtn", "DisplayLine", "Card lines");
}

// A small square "-" or "+" on the right of a row, `right` units in from its right edge.
Node* stepButton(Node* r, const std::string& name, const char* sign, float right) {
    // Fixes the size and look for this menu, so callers give only the name, sign and position.
    return grove::stepButton(r, name, sign, right, 64, Color::rgb(255, 255, 255, 30), 14);
}

// The value between a row's "-" and "+".
Label* valueLabel(Node* r, const std::string& name, float right, float width) {
    Node* v = r->createChild(name);
    v->setAnchors(1, 0, 1, 1);
    // Measured from the row's right edge: right 100 and width 160 give the strip from 260 to 100
    // units before it, over the row's full height.
    v->setOffsets(-right - width, 0, -right, 0);
    auto* l = v->add<Label>("");
    l->setFont(look::CaptionFont);
    l->setFontSize(34);
    l->setAlign(HAlign::Center, VAlign::Middle);
    l->setColor(look::Ink);
    return l;
}

// The night section: mode, the schedule's times, brightness and three switches.
void nightSection(WindowLayout& layout) {
    // The component goes on the window before any row is built, because the rows below write their
    // labels, pictures and pickers into it.
    auto* menu = layout.window->add<NightMenu>();
    Node* menuNode = layout.window;
    menu->words.push_back({sectionHeading(layout, "NightHeading", "Night", 56, 32), 220000});

    Node* mode = row(layout, "NightModeRow");
    menu->words.push_back({caption(mode, "NightModeText", "Night mode"), 220001});
    menu->ModeValue = valueLabel(mode, "NightModeValue", 36, 300);
    // valueLabel centres its text to suit a place between two buttons; with no buttons here, the
    // value is set against the right end instead.
    menu->ModeValue->setAlign(HAlign::Right, VAlign::Middle);
    mode->add<Button>()->bind(menuNode, &NightMenu::NightModeClick);

    struct Time {
        const char* name;
        const char* text;
        int word;
        // The setting this row edits, as a pointer to member, so one picker type serves both the
        // start and the end time.
        int NightSettings::*field;
    };
    const Time times[] = {{"NightStart", "From", 220005, &NightSettings::NightStart},
                          {"NightEnd", "To", 220006, &NightSettings::NightEnd}};
    for (const Time& t : times) {
        Node* r = row(layout, std::string(t.name) + "Row");
        Label* c = caption(r, std::string(t.name) + "Text", t.text);
        // Makes room for the stepper. Counted from the right edge, "+" takes 36 to 100, the value
        // 100 to 260 and the minus sign 260 to 324, so a caption ending at 360 stays 36 units
        // clear.
        c->node()->setOffsets(36, 0, -360, 0);
        Node* up = stepButton(r, std::string(t.name) + "Up", "+", 36);
        Label* v = valueLabel(r, std::string(t.name) + "Value", 100, 160);
        Node* down = stepButton(r, std::string(t.name) + "Down", "\u2212", 260);
        // The picker lives on the value label's node, which is why both step buttons are bound to
        // that node and not to the window.
        auto* picker = v->node()->add<NightTimePicker>();
        picker->menu = menu;
        picker->field = t.field;
        picker->value = v;
        // The menu keeps a plain pointer to each picker, and the picker points back to the menu,
        // so the two must stay alive together.
        menu->pickers.push_back(picker);
        up->get<Button>()->bind(v->node(), &NightTimePicker::stepUp);
        down->get<Button>()->bind(v->node(), &NightTimePicker::stepDown);
        menu->words.push_back({c, t.word});
    }

    Node* bright = row(layout, "NightBrightnessRow");
    Label* bc = caption(bright, "NightBrightnessText", "Brightness");
    bc->node()->setOffsets(36, 0, -360, 0);
    menu->words.push_back({bc, 220007});
    // Brightness has no picker of its own: its buttons call the menu directly, so they are bound
    // to the window's node.
    stepButton(bright, "NightBrightnessUp", "+", 36)->get<Button>()->bind(menuNode, &NightMenu::BrightnessUp);
    menu->BrightnessValue = valueLabel(bright, "NightBrightnessValue", 100, 160);
    stepButton(bright, "NightBrightnessDown", "\u2212", 260)->get<Button>()->bind(menuNode, &NightMenu::BrightnessDown);

    const MenuSwitch<NightMenu> switches[] = {
        {"NightHideExtras", "Hide the rest at night", 220008, &NightMenu::HideExtras, &NightMenu::HideExtrasClick},
        {"NightWarm", "Warm digits at night", 220009, &NightMenu::Warm, &NightMenu::WarmClick},
        {"BurnInShift", "Move the clock now and then", 220010, &NightMenu::BurnIn, &NightMenu::BurnInClick},
    };
    for (const auto& s : switches) menuSwitchRow(layout, menu, menuNode, s);
}

// The desktop's two switches, at the end of the list: start at login, with a note under it when
// its entry could not be changed, and start full screen.
void desktopRows(WindowLayout& layout) {
    // Like the night section, this puts its component on the window first, so the switches and the
    // note have somewhere to be stored.
    auto* menu = layout.window->add<DesktopMenu>();
    Node* menuNode = layout.window;
    const MenuSwitch<DesktopMenu> switches[] = {
        {"StartAtLogin", "Start at login", 270000, &DesktopMenu::StartAtLogin, &DesktopMenu::StartAtLoginClick},
        {"StartFullScreen", "Start full screen", 270001, &DesktopMenu::StartFullScreen,
         &DesktopMenu::StartFullScreenClick},
    };
    for (const auto& s : switches) {
        menuSwitchRow(layout, menu, menuNode, s);
        // Only the login switch is followed by a note. Adding it inside the loop places it between
        // the two switches in the column.
        if (s.sw != &DesktopMenu::StartAtLogin) continue;
        // Right under its switch; it takes no room while hidden.
        Node* note = layout.content->createChild("StartAtLoginNote");
        auto* l = note->add<Label>("");
        l->setFont(look::CaptionFont);
        l->setFontSize(28);
        l->setAlign(HAlign::Left, VAlign::Top);
        l->setColor(Color::rgb(232, 170, 82));
        // Gives the menu the label, which starts empty and hidden, so the menu can fill it in
        // later.
        menu->LoginNote = l;
        layout.addText(note, RowGap);
        note->setActive(false);
    }
}

// The wake-up alarms' entry; the main scene points it at the alarm window.
void alarmsEntry(WindowLayout& layout) {
    Node* r = row(layout, "OpenWakeAlarmsWin");
    // This entry's component sits on the row itself, so the tap is bound to the row and no
    // UIManager is involved.
    auto* entry = r->add<WakeAlarmsEntry>();
    entry->caption = caption(r, "WakeAlarms", "Alarms");
    Node* chevron = r->createChild("Chevron");
    chevron->setAnchors(1, 0.5f, 1, 0.5f);
    chevron->setOffsets(-84, -22, -40, 22);
    chevron->add<Image>(std::string("icons/chevron.svg"), look::InkDim)->setPreserveAspect(true);
    r->add<Button>()->bind(r, &WakeAlarmsEntry::Open);
}

// These must equal the class names passed to toggleRow, since the toggles are looked up by them. A
// name found in only one window is skipped without a message, and that pair stays unlinked.
constexpr const char* kToggleNames[8] = {"Time24ModeSwitchBtn", "FlipClockModeSwitchBtn", "ShowSecondBtn",
                                         "ShowDayBtn",          "ShowWeekBtn",            "ShowAlarmBtn",
                                         "ShowAphorismBtn",     "ShowCardLineBtn"};

}  // namespace

// Adds Setting to the window, then builds the sections from top to bottom, storing each caption in
// its field as the row is made. `ui` is needed for the entry rows alone.
void buildSettingsMenu(WindowLayout& layout, Node* ui) {
    auto* menu = layout.window->add<Setting>();
    menu->title = layout.title->get<Label>();
    menu->DisplayHeading = sectionHeading(layout, "DisplayHeading", "Display", 56, 12);
    Label* t[8];
    toggles(layout, t);
    // Unpacked by position, in the order in which toggles() fills the array.
    menu->HourTime = t[0];
    menu->FlipClock = t[1];
    menu->DisplaySecond = t[2];
    menu->DisplayDay = t[3];
    menu->DisplayWeek = t[4];
    menu->DisplayAlarm = t[5];
    menu->DisplayAphorism = t[6];
    menu->DisplayLine = t[7];

    struct Entry {
        const char* op;
        const char* caption;
        const char* text;
        void (UIManager::*fn)();
        // The Setting field that receives the row's caption, so adding an entry means adding one
        // table line and one field.
        Label* Setting::*label;
    };
    using S = Setting;
    using U = UIManager;
    menu->LookHeading = sectionHeading(layout, "LookHeading", "Look", 56, 32);
    const Entry look[] = {
        {"OpenDisplaySettingWin", "DisplayEntry", "All display options", &U::OpenDisplaySettingWin, &S::DisplayEntry},
        {"OpenClockStyleSettingWin", "ClockStyle", "Clock face", &U::OpenClockStyleSettingWin, &S::ClockStyle},
        {"OpenFontSettingWin", "_Font", "Font", &U::OpenFontSettingWin, &S::_Font},
        {"OpenFontColorSettingWin", "_FontColor", "Digit colour", &U::OpenFontColorSettingWin, &S::_FontColor},
        {"OpenTimeBgColorSettingWin", "TimeBackgroundColor", "Card colour", &U::OpenTimeBgColorSettingWin,
         &S::TimeBackgroundColor},
        {"OpenBgColorSettingWin", "BackgroundColor", "Background colour", &U::OpenBgColorSettingWin,
         &S::BackgroundColor},
        {"OpenBgImageSettingWin", "BackgroundImage", "Background picture", &U::OpenBgImageSettingWin,
         &S::BackgroundImage},
        {"OpenMyStyleWin", "StyleID", "Style code", &U::OpenMyStyleWin, &S::StyleID},
    };
    // Builds the rows in table order; each returned caption goes straight into the field its entry
    // names.
    for (const Entry& e : look) menu->*(e.label) = entryRow(layout, e.op, e.caption, e.text, ui, e.fn);

    menu->FocusHeading = sectionHeading(layout, "FocusHeading", "Focus and sound", 56, 32);
    const Entry focus[] = {
        {"OpenAlarmTimeSettingWin", "AlarmTime", "Focus time", &U::OpenAlarmTimeSettingWin, &S::AlarmTime},
        {"OpenTreeSettingWin", "Forest", "Trees", &U::OpenTreeSettingWin, &S::Forest},
        {"OpenAlarmRecordListWin", "AlarmRecord", "Focus record", &U::OpenAlarmRecordListWin, &S::AlarmRecord},
        {"OpenTimeMilestoneWin", "Milestones", "Milestones", &U::OpenTimeMilestoneWin, &S::Milestones},
        {"OpenAlarmAudioSettingWin", "AlarmSound", "Alarm sound", &U::OpenAlarmAudioSettingWin, &S::AlarmSound},
        {"OpenBgmSettingWin", "WhiteNoise", "Background sound", &U::OpenBgmSettingWin, &S::WhiteNoise},
    };
    for (const Entry& e : focus) menu->*(e.label) = entryRow(layout, e.op, e.caption, e.text, ui, e.fn);

    // Called between two headings because blocks follow the order of calls: the night rows come
    // after the sound entries and before General.
    nightSection(layout);

    menu->GeneralHeading = sectionHeading(layout, "GeneralHeading", "General", 56, 32);
    const Entry general[] = {
        {"OpenLanguageSettingWin", "Language", "Language", &U::OpenLanguageSettingWin, &S::Language},
        {"OpenPrivacyInstructionWin", "Privacy", "Privacy", &U::OpenPrivacyInstructionWin, &S::Privacy},
    };
    for (const Entry& e : general) menu->*(e.label) = entryRow(layout, e.op, e.caption, e.text, ui, e.fn);
    // The alarm entry and the desktop switches have no heading of their own, so they continue the
    // General section.
    alarmsEntry(layout);
    desktopRows(layout);
#ifdef GROVE_DEVELOPER_MENU
    // Debug builds: the advertising test bench.
    Node* adScene = row(layout, "ChoseScenes");
    caption(adScene, "AdScene", "Advertising test bench");
    adScene->add<Button>();
    adScene->add<ChoseScenes>();
#endif
    // A last block of zero height, added only for its gap of 24 units at the end of the column.
    layout.add(layout.content->createChild("End"), 0, 24);
}

}  // namespace grove

namespace grove {

// The UIManager node is left unnamed because this window has toggles only and opens no other
// window.
void buildDisplayWindow(WindowLayout& layout, Node*) {
    Label* t[8];
    toggles(layout, t);
    layout.add(layout.content->createChild("End"), 0, 24);
    // There is no Setting component here, so WindowWords keeps the title and the eight captions
    // with their word numbers.
    auto* words = layout.window->add<WindowWords>();
    words->words.push_back({layout.title->get<Label>(), 180000});
    for (int i = 0; i < 8; ++i) words->words.push_back({t[i], 10001 + i});
    // Each toggle keeps its own state; after a tap on one, its twin shows the setting again.
    Node* menu = layout.window->parent() ? layout.window->parent()->find("SettingWin") : nullptr;
    // Without a settings window beside this one, the toggles are still built and tappable; only
    // the linking is left out.
    if (!menu) return;
    for (const char* name : kToggleNames) {
        Node* here = layout.window->find(name);
        Node* there = menu->find(name);
        if (!here || !there) continue;
        // Makes a tap handler that refreshes the given twin and ignores the node that was tapped.
        // It holds a plain pointer, so the twin must live as long as the button. A twin that has
        // not started yet is left alone.
        auto remark = [](Node* twin) {
            return [twin](Node&, int) {
                if (auto* d = twin->get<DisplayToggle>(); d && d->hasStarted()) d->intUI();
            };
        };
        // The button is on the row, the toggle's parent. toggleRow has already bound the tap that
        // switches the toggle, so this handler is added after it and refreshes the twin. The next
        // line does the same in the other direction.
        here->parent()->get<Button>()->bind(here, remark(there));
        there->parent()->get<Button>()->bind(there, remark(here));
    }
}

}  // namespace grove
