/*
 * Shows and changes two desktop start options. The login switch takes its state from LoginStart,
 * while the full-screen switch takes it from the stored settings held in settings_. Both click
 * handlers make their change and then call intUI, which redraws everything and records what it
 * showed; update compares that record with the present state to decide on another redraw.
 */
#include "desktop/DesktopMenu.hpp"

#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "language/LanguageManager.hpp"
#include "platform/LoginStart.hpp"
#include "platform/SafeText.hpp"
#include "platform/Services.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

namespace {

// Word ids of the notes under the login switch.
constexpr int WordNotOn = 270002, WordNotOff = 270003;

void showSwitch(const DesktopMenu::Switch& s, bool on) {
    // As every switch of the app: the off image first, then the on image.
    if (s.SwitchOffBtn) s.SwitchOffBtn->setActive(!on);
    if (s.SwitchOnBtn) s.SwitchOnBtn->setActive(on);
}

}  // namespace

void DesktopMenu::start() {
    // Unlike bindTo, these lookups may leave a null pointer, which the other methods test for.
    languageManager = scene()->findComponent<LanguageManager>("LanguageManager");
    model_ = scene()->findComponent<ModelManager>("ModelManager");
    login_ = services().extensions.get<LoginStart>();
    if (services().prefs && services().log) settings_ = DesktopSettings::load(*services().prefs, *services().log);
    intUI();
}

std::string DesktopMenu::word(int id) { return languageManager ? languageManager->ShowWord(id) : std::string(); }

void DesktopMenu::update() {
    const std::string lang = model_ ? model_->DisplayLanguage : std::string();
    // The language is compared every frame, but the login entry only when the count reaches 60. A
    // redraw also restarts the count.
    if (++sinceCheck_ >= RecheckFrames || lang != language_) {
        if (lang != language_ || (login_ && login_->enabled()) != loginOn_) intUI();
        sinceCheck_ = 0;
    }
}

void DesktopMenu::intUI() {
    language_ = model_ ? model_->DisplayLanguage : std::string();
    sinceCheck_ = 0;
    for (auto& [label, id] : words)
        if (label) {
            const std::string w = word(id);
            // An empty word, as when there is no LanguageManager, leaves the label's present text
            // in place.
            if (!w.empty()) label->setText(w);
        }
    loginOn_ = login_ && login_->enabled();
    showSwitch(StartAtLogin, loginOn_);
    showSwitch(StartFullScreen, settings_.StartFullScreen == 1);
    if (LoginNote) {
        // The note is kept as a word id, not as text, so a redraw after a language change
        // translates it too.
        if (noteWord_) LoginNote->setText(word(noteWord_));
        LoginNote->node()->setActive(noteWord_ != 0);
    }
}

void DesktopMenu::StartAtLoginClick() {
    Log* log = services().log;
    std::string error;
    // Asked afresh because loginOn_ may be many frames old, and the tap should reverse the actual
    // state.
    const bool turnOn = !(login_ && login_->enabled());
    bool done = false;
    if (!login_)
        error = "this system has no autostart folder";
    else
        done = turnOn ? login_->enable(error) : login_->disable(error);
    if (done) {
        noteWord_ = 0;
        if (log) log->info(std::string("start at login: ") + (turnOn ? "on" : "off"));
    } else {
        noteWord_ = turnOn ? WordNotOn : WordNotOff;
        if (log) log->error(std::string("start at login could not be switched ") + (turnOn ? "on: " : "off: ") + safeText(error, 1000));
    }
    intUI();  // the switch shows what is on disk now, whatever happened
}

void DesktopMenu::StartFullScreenClick() {
    // Swaps 0 and 1, which relies on the value staying within that range.
    settings_.StartFullScreen = 1 - settings_.StartFullScreen;
    if (services().prefs) settings_.save(*services().prefs);
    if (services().log) services().log->info("StartFullScreen: " + std::to_string(settings_.StartFullScreen));
    intUI();
}

}  // namespace grove
