// The caption pass of the main-screen refresh: each window that captions itself, in the fixed
// order of the caption table. A failing window (a word table that cannot be read, an option
// cell not named by a number) ends the pass there; later windows keep their captions.
#include <exception>

#include "appearance/AlarmAudioSetting.hpp"
#include "appearance/BgmSetting.hpp"
#include "appearance/LanguageSetting.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "screen/UIManager.hpp"

namespace grove {

namespace {
template <class W>
void caption(Node* window) {
    if (W* w = window ? window->get<W>() : nullptr) w->IntLanguage();
}
}  // namespace

void UIManager::IntLanguage() {
    try {
        caption<AlarmAudioSetting>(AlarmAudioSettingWin);
        caption<BgmSetting>(BgmSettingWin);
        caption<LanguageSetting>(LanguageSettingWin);
    } catch (const std::exception& e) {
        services().log->error(std::string("captions not set: ") + e.what());
    }
}

}  // namespace grove
