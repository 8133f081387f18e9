#pragma once
// The option-list windows: each window's component and its options' component, by name. All
// behaviour is OptionList's and OptionSwitch's; the rows in OptionRows.cpp say what differs:
// - background colour (BgColorSetting): one swatch per palette entry; the chosen one again gives entry 1;
// - digit colour (FontColorSetting): the chosen one again gives entry 0;
// - the panels behind the flip digits (TimeBgSetting): the chosen one again gives entry 1 with the
//   flip digits on, otherwise all but invisible panels (-1);
// - background picture (BgImageSetting): the chosen one again gives no picture (-1); the cell's
//   "Image" thumbnail is left as the scene drew it;
// - digit font (FontSetting): the chosen one again gives font 0; each name is written in its font;
// - clock face (ClockStyleSetting): shown through the main-screen refresh; a tap never clears the mark;
// - display language (LanguageSetting): re-captions the app through the main-screen refresh;
// - the tree that grows during a focus period (TreeSetting): the tree window shows it at once; the
//   window re-marks its options every time it opens;
// - alarm sound (AlarmAudioSetting): the chosen one again gives none (-1); a tap plays nothing, the
//   preview button beside it does;
// - background sound (BgmSetting.hpp, with the previews): a tap plays the chosen sound at once; the
//   chosen one again stops it and gives none (-1).
#include "appearance/OptionList.hpp"
#include "appearance/OptionSwitch.hpp"

namespace grove {

class FontManager;

// Each window and its option, a line a window.
struct BgColorSetting : OptionList { BgColorSetting(); };  struct BgColorSettingSwitch : OptionSwitch { BgColorSettingSwitch(); };
struct FontColorSetting : OptionList { FontColorSetting(); };  struct FontColorSettingSwitch : OptionSwitch { FontColorSettingSwitch(); };
struct TimeBgSetting : OptionList { TimeBgSetting(); };  struct TimeBgColorSettingSwitch : OptionSwitch { TimeBgColorSettingSwitch(); };
struct BgImageSetting : OptionList { BgImageSetting(); };  struct BgImageSettingSwitch : OptionSwitch { BgImageSettingSwitch(); };
struct ClockStyleSetting : OptionList { ClockStyleSetting(); };  struct ClockStyleSettingSwitch : OptionSwitch { ClockStyleSettingSwitch(); };
struct LanguageSetting : OptionList { LanguageSetting(); };  struct LanguageSettingSwitch : OptionSwitch { LanguageSettingSwitch(); };
struct TreeSetting : OptionList { TreeSetting(); };  struct TreeSettingSwitch : OptionSwitch { TreeSettingSwitch(); };
struct AlarmAudioSetting : OptionList { AlarmAudioSetting(); };  struct AlarmAudioSettingSwitch : OptionSwitch { AlarmAudioSettingSwitch(); };

struct FontSetting : OptionList {
    FontManager* fontManager = nullptr;
    FontSetting();
    // Draws name i in font i of the font list.
    void SetMenuTextFont();

protected:
    void captioned() override { SetMenuTextFont(); }
};
struct FontSettingSwitch : OptionSwitch { FontSettingSwitch(); };
struct BgmSettingSwitch : OptionSwitch { BgmSettingSwitch(); };

}  // namespace grove
