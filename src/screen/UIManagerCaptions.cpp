// The caption pass of the main-screen refresh: each window that captions itself, in the fixed
// order of the caption table. A failing window (a word table that cannot be read, an option
// cell not named by a number) ends the pass there; later windows keep their captions.
#include <exception>

#include "sound/BgmSetting.hpp"
#include "options/OptionRows.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "focus/AlarmRecordList.hpp"
#include "focus/AlarmResult.hpp"
#include "focus/AlarmTimeSetting.hpp"
#include "focus/TimeMilestone.hpp"
#include "focus/TreeWin.hpp"
#include "language/Aphorism.hpp"
#include "language/Setting.hpp"
#include "language/WindowWords.hpp"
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
        caption<Setting>(SettingWin);
        caption<AlarmTimeSetting>(AlarmTimeSettingWin);
        caption<AlarmAudioSetting>(AlarmAudioSettingWin);
        caption<BgmSetting>(BgmSettingWin);
        caption<FontSetting>(FontSettingWin);
        caption<FontColorSetting>(FontColorSettingWin);
        caption<TimeBgSetting>(TimeBgColorSettingWin);
        caption<BgColorSetting>(BgColorSettingWin);
        caption<BgImageSetting>(BgImageSettingWin);
        caption<LanguageSetting>(LanguageSettingWin);
        caption<ClockStyleSetting>(ClockStyleSettingWin);
        caption<MyStyle>(MyStyleWin);
        // The aphorism area has no caption: it draws a new saying in the display language.
        if (Aphorism* a = AphorismWin ? AphorismWin->get<Aphorism>() : nullptr) a->intAphorism();
        caption<AlarmRecordList>(AlarmRecordListWin);
        if (TreeSetting* t = treeSetting()) t->IntLanguage();
        caption<AlarmResult>(AlarmResultWin);
        // Beyond the table: the tree window and the windows that only show words.
        caption<grove::TreeWin>(TreeWin);
        caption<WindowWords>(TreeWin);
        caption<WindowWords>(TimeMilestoneWin);
        caption<WindowWords>(MyStyleWin);
        caption<TimeMilestone>(TimeMilestoneWin);
        caption<WindowWords>(DisplaySettingWin);
        caption<WindowWords>(PrivacyWin);
        caption<WindowWords>(PrivacyInstructionWin);
    } catch (const std::exception& e) {
        services().log->error(std::string("captions not set: ") + e.what());
    }
}

}  // namespace grove
