/*
 * Holds the data that sets the option windows and their options apart, and ties each class to its
 * row through its constructor. The shared behaviour sits in OptionList and OptionSwitch, so
 * changing a setting's window, captions or re-apply step mostly means editing one row here.
 * FontSetting alone adds a step of its own, which draws each sample in its font.
 */
#include "options/OptionRows.hpp"

#include "appearance/FontManager.hpp"
#include "engine/Label.hpp"
#include "settings/ModelManager.hpp"
#include "ui/MainScreen.hpp"

namespace grove {

namespace {

using M = ModelManager;
using U = MainScreen;
using Again = OptionRow::Again;
// Short names keep each row on one line. Rows join the flags with |, and 0 sets none.
constexpr int Swatch = OptionRow::Swatch, FromCell = OptionRow::ValueFromCell, OnStart = OptionRow::DrawOnStart,
              LogOnMark = OptionRow::LogOnMark, Trace = OptionRow::Trace, LogTap = OptionRow::LogTap;

// clang-format off
// option class, window object, setting, a tap on the chosen one, re-apply step, log line, caption words, flags
constexpr OptionRow bgColor{"BgColorSettingSwitch", "BgColorSettingWin", &M::BgColorId, Again::To, 1, &U::SetBgColor, "modelManager.BgColorId:", 80001, Swatch | FromCell | OnStart | Trace};
// The caption number is the first option's word, one above the title's word in the window row:
// 60001 here, under title 60000.
constexpr OptionRow fontColor{"FontColorSettingSwitch", "FontColorSettingWin", &M::FontColorId, Again::To, 0, &U::SetFontsColor, "modelManager.FontColorId:", 60001, Swatch | FromCell | OnStart};
constexpr OptionRow timeBg{"TimeBgColorSettingSwitch", "TimeBgSettingWin", &M::TimeBgColorId, Again::FlipOrNone, 1, &U::SetTimeBgColor, "modelManager.TimeBgColorId:", 70001, Swatch | FromCell | OnStart};
constexpr OptionRow bgImage{"BgImageSettingSwitch", "BgImageSettingWin", &M::BgImageId, Again::To, -1, &U::SetBgImage, "modelManager.BgImageId:", 90001, OnStart};
// No caption word here: the font window writes its names by position from its own title word,
// 50000.
constexpr OptionRow font{"FontSettingSwitch", "FontSettingWin", &M::FontId, Again::To, 0, &U::SetFonts, "modelManager.FontId:  ", 0, LogOnMark};
constexpr OptionRow clockStyle{"ClockStyleSettingSwitch", "ClockStyleSettingWin", &M::ClockStyleId, Again::Keep, 0, &U::intUI, nullptr, 110001, 0};
// The setting is null because the language is kept as text in DisplayLanguage, not as a numeric id
// like the settings in the other rows.
constexpr OptionRow language{"LanguageSettingSwitch", "LanguageSettingWin", nullptr, Again::Clear, 0, &U::intUI, "modelManager.DisplayLanguage:", 100001, 0};
constexpr OptionRow tree{"TreeSettingSwitch", "AlarmTreeSettingWin", &M::TreeId, Again::Clear, 0, &U::SetTreeImage, "modelManager.TreeId:", 90001, OnStart | LogTap};
// The two sound rows have neither a re-apply step nor a log line, so code that uses these columns
// must allow for null.
constexpr OptionRow alarm{"AlarmAudioSettingSwitch", "AlarmAudioSettingWin", &M::AlmClipId, Again::To, -1, nullptr, nullptr, 0, 0};
constexpr OptionRow bgm{"BgmSettingSwitch", "BgmSettingWin", &M::BgmClipId, Again::To, -1, nullptr, nullptr, 0, 0};

// window class, title word, trace lines
constexpr OptionListRow bgColorWin{"BgColorSetting", 80000, true}, fontColorWin{"FontColorSetting", 60000, false},
    timeBgWin{"TimeBgSetting", 70000, false}, bgImageWin{"BgImageSetting", 90000, false}, fontWin{"FontSetting", 50000, false},
    clockStyleWin{"ClockStyleSetting", 110000, false}, languageWin{"LanguageSetting", 100000, false},
    treeWin{"TreeSetting", 130000, false}, alarmWin{"AlarmAudioSetting", 30000, false};
// clang-format on

}  // namespace

// A const at namespace scope is private to its source file by default; extern lets code elsewhere
// name this row.
extern const OptionListRow BgmSettingRow{"BgmSetting", 40000, false};

// OptionList keeps a reference to the row, not a copy, so a row must outlive its window. These
// rows last for the whole program; a temporary passed here would dangle.
BgColorSetting::BgColorSetting() : OptionList(bgColorWin) {}
FontColorSetting::FontColorSetting() : OptionList(fontColorWin) {}
TimeBgSetting::TimeBgSetting() : OptionList(timeBgWin) {}
BgImageSetting::BgImageSetting() : OptionList(bgImageWin) {}
FontSetting::FontSetting() : OptionList(fontWin) {}
ClockStyleSetting::ClockStyleSetting() : OptionList(clockStyleWin) {}
LanguageSetting::LanguageSetting() : OptionList(languageWin) {}
TreeSetting::TreeSetting() : OptionList(treeWin) {}
AlarmAudioSetting::AlarmAudioSetting() : OptionList(alarmWin) {}

// All option rows share one type, so passing the wrong one still compiles and gives the class
// another option's setting. The first column of the row should match the class name.
BgColorSettingSwitch::BgColorSettingSwitch() : OptionSwitch(bgColor) {}
FontColorSettingSwitch::FontColorSettingSwitch() : OptionSwitch(fontColor) {}
TimeBgColorSettingSwitch::TimeBgColorSettingSwitch() : OptionSwitch(timeBg) {}
BgImageSettingSwitch::BgImageSettingSwitch() : OptionSwitch(bgImage) {}
FontSettingSwitch::FontSettingSwitch() : OptionSwitch(font) {}
ClockStyleSettingSwitch::ClockStyleSettingSwitch() : OptionSwitch(clockStyle) {}
LanguageSettingSwitch::LanguageSettingSwitch() : OptionSwitch(language) {}
TreeSettingSwitch::TreeSettingSwitch() : OptionSwitch(tree) {}
AlarmAudioSettingSwitch::AlarmAudioSettingSwitch() : OptionSwitch(alarm) {}
BgmSettingSwitch::BgmSettingSwitch() : OptionSwitch(bgm) {}

void FontSetting::SetMenuTextFont() {
    if (!fontManager) fontManager = bindTo<FontManager>(*this, "FontManager", "FontSetting");
    // Sample i shows font i, so the order of the samples must follow the font numbers. The loop
    // ends at seven or at the end of a shorter list, and a null sample leaves a gap without
    // shifting the rest.
    for (size_t i = 0; i < samples.size() && i < 7; ++i)
        if (samples[i]) samples[i]->setFont(fontManager->fontAt(int(i), 0));
}

}  // namespace grove
