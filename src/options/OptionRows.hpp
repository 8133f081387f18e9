#pragma once
// The option-list windows: each window's component and its options' component, by name. All
// behaviour is OptionList's and OptionSwitch's; the rows in OptionRows.cpp say what differs:
// - background colour (BgColorSetting): one swatch per palette entry; the chosen one again gives entry 1;
// - digit colour (FontColorSetting): the chosen one again gives entry 0;
// - the panels behind the flip digits (TimeBgSetting): the chosen one again gives entry 1 with the
//   flip digits on, otherwise all but invisible panels (-1);
// - background picture (BgImageSetting): the chosen one again gives no picture (-1); the cell's
//   "Image" thumbnail is left as the scene drew it;
// - digit font (FontSetting): the chosen one again gives font 0; each row shows digits in its font;
// - clock face (ClockStyleSetting): shown through the main-screen refresh; a tap never clears the mark;
// - display language (LanguageSetting): re-captions the app through the main-screen refresh;
// - the tree that grows during a focus period (TreeSetting): the tree window shows it at once; the
//   window re-marks its options every time it opens;
// - alarm sound (AlarmAudioSetting): the chosen one again gives none (-1); a tap plays nothing, the
//   preview button beside it does;
// - background sound (sound/BgmSetting.hpp, with the previews): a tap plays the chosen sound at once; the
//   chosen one again stops it and gives none (-1).
#include <string>
#include <vector>

#include "options/OptionList.hpp"
#include "options/OptionSwitch.hpp"

namespace grove {

class FontManager;
class Label;
class Node;

// Each window and its option, with the names their fields and steps go by: the option array,
// the option's value and, where it has one, the step that reads the value from the cell.
struct BgColorSetting : OptionList { BgColorSetting(); std::vector<Node*>& bgColor = options; };
struct BgColorSettingSwitch : OptionSwitch { BgColorSettingSwitch(); int& BgColorId = value; void SetBgColorId() { valueFromCell(); } };
struct FontColorSetting : OptionList { FontColorSetting(); std::vector<Node*>& fontColor = options; };
struct FontColorSettingSwitch : OptionSwitch { FontColorSettingSwitch(); int& FontColorId = value; void SetFontColorId() { valueFromCell(); } };
struct TimeBgSetting : OptionList { TimeBgSetting(); std::vector<Node*>& timeBgColor = options; };
struct TimeBgColorSettingSwitch : OptionSwitch { TimeBgColorSettingSwitch(); int& TimeBgColorId = value; void SetBgColorId() { valueFromCell(); } };
struct BgImageSetting : OptionList { BgImageSetting(); std::vector<Node*>& bgImage = options; };
struct BgImageSettingSwitch : OptionSwitch { BgImageSettingSwitch(); int& BgImageId = value; };
struct ClockStyleSetting : OptionList { ClockStyleSetting(); std::vector<Node*>& clockStyle = options; };
// setClockStyleId: the middle step of a tap alone (while selected, the face becomes this option's).
struct ClockStyleSettingSwitch : OptionSwitch { ClockStyleSettingSwitch(); int& ClockStyleId = value; void setClockStyleId() { takeWhileSelected(); } };
struct LanguageSetting : OptionList { LanguageSetting(); std::vector<Node*>& langguageId = options; };
struct LanguageSettingSwitch : OptionSwitch { LanguageSettingSwitch(); std::string& languageStr = text; };
struct TreeSetting : OptionList { TreeSetting(); std::vector<Node*>& TreeImage = options; };
struct TreeSettingSwitch : OptionSwitch { TreeSettingSwitch(); int& TreeId = value; };
struct AlarmAudioSetting : OptionList { AlarmAudioSetting(); std::vector<Node*>& sound = options; };
struct AlarmAudioSettingSwitch : OptionSwitch { AlarmAudioSettingSwitch(); int& clipId = value; };

struct FontSetting : OptionList {
    FontManager* fontManager = nullptr;
    std::vector<Node*>& font = options;
    std::vector<Label*>& fontName = names;
    // Sample digits beside each name, in the font the row offers; the names themselves stay in
    // the caption font, so a font without letters (the seven-segment one) is still named.
    std::vector<Label*> samples;
    FontSetting();
    // Draws sample i in font i of the font list.
    void SetMenuTextFont();

protected:
    void captioned() override { SetMenuTextFont(); }
};
struct FontSettingSwitch : OptionSwitch { FontSettingSwitch(); int& FontId = value; };
struct BgmSettingSwitch : OptionSwitch { BgmSettingSwitch(); int& clipId = value; };
// The background-sound window's row; its class stands with the sounds (sound/BgmSetting.hpp).
extern const OptionListRow BgmSettingRow;

}  // namespace grove
