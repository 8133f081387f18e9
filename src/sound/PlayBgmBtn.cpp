/*
 * Passes a press to the window's shared preview state and polls that state for its icons; before
 * the first press there is no window bound, so the idle icon shows.
 */
#include "sound/PlayBgmBtn.hpp"

#include "sound/BgmSetting.hpp"
#include "options/OptionCell.hpp"
#include "options/OptionSwitch.hpp"
#include "engine/Node.hpp"

namespace grove {

void PlayBgmBtn::PlayBgmBtnClick() {
    id_ = optionCellIndex(node());
    if (!bgmSetting) bgmSetting = bindTo<BgmSetting>(*this, "BgmSettingWin", "PlayBgmBtn");
    bgmSetting->togglePreview(id_);
}

bool PlayBgmBtn::playing() const { return bgmSetting && bgmSetting->previewPlays(id_); }

void PlayBgmBtn::update() {
    if (!PlayingIcon || !IdleIcon) return;
    const bool on = playing();
    if (PlayingIcon->activeSelf() != on) PlayingIcon->setActive(on);
    // This icon is the inverse, so it switches when its state equals `on`.
    if (IdleIcon->activeSelf() == on) IdleIcon->setActive(!on);
}

}  // namespace grove
