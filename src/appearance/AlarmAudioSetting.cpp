/*
 * Marks the options of the alarm-sound window and fills in its title and sound captions in the
 * current language.
 */
#include "appearance/AlarmAudioSetting.hpp"

#include "appearance/OptionSwitch.hpp"
#include "engine/Label.hpp"
#include "language/LanguageManager.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void AlarmAudioSetting::start() {
    uiManager = bindTo<UIManager>(*this, "UIManager", "AlarmAudioSetting");
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "AlarmAudioSetting");
    intUI();
}

void AlarmAudioSetting::intUI() { OptionSwitch::markAll(sound); }

void AlarmAudioSetting::IntLanguage() {
    languageManager = bindTo<LanguageManager>(*this, "LanguageManager", "AlarmAudioSetting");
    if (title) title->setText(languageManager->ShowWord(30000));
    // Word ids follow the list's order, so soundName[2] shows word 30003; a null entry is skipped
    // without shifting the ids after it.
    for (size_t i = 0; i < soundName.size(); ++i)
        if (soundName[i]) soundName[i]->setText(languageManager->ShowWord(30001 + int(i)));
}

}  // namespace grove
