#include "appearance/BgmSetting.hpp"

#include "appearance/OptionSwitch.hpp"
#include "engine/Label.hpp"
#include "language/LanguageManager.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void BgmSetting::start() {
    uiManager = bindTo<UIManager>(*this, "UIManager", "BgmSetting");
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "BgmSetting");
    intUI();
}

void BgmSetting::intUI() { OptionSwitch::markAll(sound); }

void BgmSetting::IntLanguage() {
    languageManager = bindTo<LanguageManager>(*this, "LanguageManager", "BgmSetting");
    if (title) title->setText(languageManager->ShowWord(40000));
    for (size_t i = 0; i < soundName.size(); ++i)
        if (soundName[i]) soundName[i]->setText(languageManager->ShowWord(40001 + int(i)));
}

}  // namespace grove
