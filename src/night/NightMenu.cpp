/*
 * Keeps the night section of the menu in step with the night settings, which live in the night
 * component and are edited there directly. A tap, key or wheel step alters one field and calls
 * changed(), which has the component store and apply it and then redraws through intUI(). intUI()
 * also keeps a copy of the settings and language it drew, and update() compares against that copy
 * to catch changes made elsewhere. The time pickers hold no time themselves: they reach one minute
 * field through the menu.
 */
#include "night/NightMenu.hpp"

#include <algorithm>

#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "language/LanguageManager.hpp"
#include "night/NightMode.hpp"
#include "platform/Services.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

namespace {

// Word ids of the section.
constexpr int WordOff = 220002, WordOn = 220003, WordScheduled = 220004;

// Compares field by field, so a setting added to NightSettings must be added here too, or a change
// made outside the menu leaves the old value on screen.
bool same(const NightSettings& a, const NightSettings& b) {
    return a.NightMode == b.NightMode && a.NightStart == b.NightStart && a.NightEnd == b.NightEnd &&
           a.NightBrightness == b.NightBrightness && a.NightHideExtras == b.NightHideExtras &&
           a.NightWarm == b.NightWarm && a.BurnInShift == b.BurnInShift;
}

void showSwitch(const NightMenu::Switch& s, bool on) {
    // As every switch of the app: the off image first, then the on image.
    if (s.SwitchOffBtn) s.SwitchOffBtn->setActive(!on);
    if (s.SwitchOnBtn) s.SwitchOnBtn->setActive(on);
}

}  // namespace

void NightMenu::start() {
    nightMode = scene()->findComponent<NightMode>("NightMode");
    languageManager = scene()->findComponent<LanguageManager>("LanguageManager");
    model_ = scene()->findComponent<ModelManager>("ModelManager");
    intUI();
}

std::string NightMenu::word(int id) { return languageManager ? languageManager->ShowWord(id) : std::string(); }

NightSettings& NightMenu::settings() {
    static NightSettings none;  // without the night component the section shows the defaults
    return nightMode ? nightMode->settings : none;
}

void NightMenu::update() {
    // The N key or a language choice may have changed what the section shows.
    const std::string lang = model_ ? model_->DisplayLanguage : std::string();
    if (lang != language_ || !same(settings(), shown_)) intUI();
}

void NightMenu::intUI() {
    language_ = model_ ? model_->DisplayLanguage : std::string();
    shown_ = settings();
    // A caption whose word comes back empty keeps the text it already has.
    for (auto& [label, id] : words)
        if (label) {
            const std::string w = word(id);
            if (!w.empty()) label->setText(w);
        }
    // The array is in the order of the mode numbers 0, 1, 2; the clamp keeps the lookup inside it.
    const int modeWord[] = {WordOff, WordOn, WordScheduled};
    if (ModeValue) ModeValue->setText(word(modeWord[std::clamp(shown_.NightMode, 0, 2)]));
    if (BrightnessValue) BrightnessValue->setText(std::to_string(shown_.NightBrightness) + "%");
    showSwitch(HideExtras, shown_.NightHideExtras == 1);
    showSwitch(Warm, shown_.NightWarm == 1);
    showSwitch(BurnIn, shown_.BurnInShift == 1);
    for (NightTimePicker* p : pickers) p->refresh();
}

void NightMenu::changed() {
    if (nightMode) nightMode->settingsChanged();
    // Redrawing here also renews the copy in shown_, so the next update() finds no difference and
    // does not draw again.
    intUI();
}

void NightMenu::NightModeClick() {
    settings().NightMode = (settings().NightMode + 1) % 3;
    changed();
}

void NightMenu::BrightnessDown() {
    // The limits 5 and 100 match the stored range of the key, so a step cannot save a value that
    // load() would refuse: 7 goes to 5, not 2.
    settings().NightBrightness = std::max(5, settings().NightBrightness - 5);
    changed();
}

void NightMenu::BrightnessUp() {
    settings().NightBrightness = std::min(100, settings().NightBrightness + 5);
    changed();
}

void NightMenu::HideExtrasClick() {
    settings().NightHideExtras = 1 - settings().NightHideExtras;
    changed();
}

void NightMenu::WarmClick() {
    settings().NightWarm = 1 - settings().NightWarm;
    changed();
}

void NightMenu::BurnInClick() {
    settings().BurnInShift = 1 - settings().BurnInShift;
    changed();
}

void NightTimePicker::step(int minutes) {
    if (!menu || !field) return;
    int& v = menu->settings().*field;
    // C++ keeps the sign in a remainder, hence the second step: 00:00 less 15 gives -15, then
    // 1425, which is 23:45.
    v = ((v + minutes) % 1440 + 1440) % 1440;
    menu->changed();
}

void NightTimePicker::refresh() {
    if (!menu || !field || !value) return;
    value->setText(minuteText(menu->settings().*field));
    value->setColor(focused_ ? Color::rgb(232, 170, 82) : Color::rgb(240, 238, 232));
}

void NightTimePicker::onTap() {
    focused_ = true;
    scene()->setFocus(node());
    refresh();
}

bool NightTimePicker::onWheel(float notches) {
    // Parts of a notch add up across calls: three turns of 0.4 make 1.2, which gives one step and
    // leaves 0.2.
    wheel_ += notches;
    while (wheel_ >= 1) {
        wheel_ -= 1;
        stepUp();
    }
    while (wheel_ <= -1) {
        wheel_ += 1;
        stepDown();
    }
    return true;  // the wheel over the time turns the time, not the list
}

bool NightTimePicker::onFocusedKey(Key k) {
    switch (k) {
        case Key::Right: stepUp(); return true;
        case Key::Left: stepDown(); return true;
        case Key::Return:
        case Key::Escape: loseFocus(); return true;
        default: return false;
    }
}

void NightTimePicker::loseFocus() {
    focused_ = false;
    // Focus is released only while this node holds it, so focus already given to another node
    // stays there.
    if (scene() && scene()->focus() == node()) scene()->setFocus(nullptr);
    refresh();
}

}  // namespace grove
