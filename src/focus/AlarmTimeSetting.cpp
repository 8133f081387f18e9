/*
 * Refreshes the twelve duration buttons and writes the window's texts. Start finds the shared
 * components and then refreshes the buttons; the language call stands apart and finds its own word
 * lookup, so it can run before start.
 */
#include "focus/AlarmTimeSetting.hpp"

#include <stdexcept>

#include "engine/Label.hpp"
#include "engine/Scene.hpp"
#include "focus/TomatoClockSwitch.hpp"
#include "language/LanguageManager.hpp"
#include "settings/ModelManager.hpp"
#include "ui/MainScreen.hpp"

namespace grove {

const std::array<TomatoClockSwitch* AlarmTimeSetting::*, 12>& AlarmTimeSetting::buttons() {
    using A = AlarmTimeSetting;
    // Pointers to members, not to buttons: one static table serves every instance, and intUI
    // applies it to its own object.
    static const std::array<TomatoClockSwitch* A::*, 12> b{&A::Min5,  &A::Min10, &A::Min15, &A::Min20,
                                                            &A::Min25, &A::Min30, &A::Min35, &A::Min40,
                                                            &A::Min45, &A::Min50, &A::Min55, &A::Min60};
    return b;
}

void AlarmTimeSetting::start() {
    if (!uiManager) uiManager = scene()->findComponent<MainScreen>("UIManager");
    if (!modelManager) modelManager = scene()->findComponent<ModelManager>("ModelManager");
    intUI();
}

void AlarmTimeSetting::intUI() {
    for (auto field : buttons()) {
        TomatoClockSwitch* b = this->*field;
        // A missing button is a setup error and stops the loop; the buttons before it have already
        // been refreshed. Labels, in contrast, are optional and skipped when null.
        if (!b) throw std::runtime_error("AlarmTimeSetting: a duration button is not assigned");
        b->intUI();
    }
}

void AlarmTimeSetting::IntLanguage() {
    if (!languageManager) languageManager = scene()->findComponent<LanguageManager>("LanguageManager");
    if (!languageManager) throw std::runtime_error("AlarmTimeSetting: no word lookup (object \"LanguageManager\")");
    if (title) title->setText(languageManager->ShowWord(20000));
    if (tips) tips->setText(languageManager->ShowWord(20002));
    const std::string unit = languageManager->ShowWord(20001);
    for (Label* l : units)
        if (l) l->setText(unit);
}

}  // namespace grove
