// The caption pass of the main-screen refresh: each window that captions itself, in the fixed
// order of the caption table. A failing window (a word table that cannot be read, an option
// cell not named by a number) ends the pass there; later windows keep their captions.
#include <exception>

#include "appearance/AlarmAudioSetting.hpp"
#include "appearance/BgmSetting.hpp"
#include "appearance/LanguageSetting.hpp"
#include "appearance/TreeSetting.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "focus/AlarmRecordList.hpp"
#include "focus/AlarmResult.hpp"
#include "focus/AlarmTimeSetting.hpp"
#include "focus/TreeWin.hpp"
#include "screen/UIManager.hpp"
#include "style/MyStyle.hpp"

namespace grove {

namespace {
template <class W>
void caption(Node* window) {
    if (W* w = window ? window->get<W>() : nullptr) w->IntLanguage();
}
}  // namespace

void UIManager::IntLanguage() {
    try {
        caption<AlarmTimeSetting>(AlarmTimeSettingWin);
        caption<AlarmAudioSetting>(AlarmAudioSettingWin);
        caption<BgmSetting>(BgmSettingWin);
        caption<LanguageSetting>(LanguageSettingWin);
        caption<MyStyle>(MyStyleWin);
        caption<AlarmRecordList>(AlarmRecordListWin);
        if (TreeSetting* t = treeSetting()) t->IntLanguage();
        caption<AlarmResult>(AlarmResultWin);
        caption<grove::TreeWin>(TreeWin);
    } catch (const std::exception& e) {
        services().log->error(std::string("captions not set: ") + e.what());
    }
}

}  // namespace grove
