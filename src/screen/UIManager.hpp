#pragma once
// The main-screen controller: holds every part of the screen, applies the whole settings record
// to it (intUI), slides the windows in and out, and carries the small main-screen actions.
#include <array>

#include "engine/Component.hpp"
#include "engine/Geometry.hpp"

namespace grove {

class BgImage;
class ColorManager;
class DataManager;
class FontManager;
class ModelManager;
class Node;
class timeManager;

class UIManager : public Component {
public:
    ModelManager* modelManager = nullptr;
    FontManager* fontManager = nullptr;
    DataManager* dataManager = nullptr;
    ColorManager* colorManager = nullptr;
    Node* TouchManagerWin = nullptr;
    Node* HMWin = nullptr;
    Node* HMSWin = nullptr;
    Node* SimpleNumWin = nullptr;
    Node* SimpleClockWin = nullptr;
    Node* SimpleClock2Win = nullptr;
    Node* HMWin1 = nullptr;
    Node* HMSWin2 = nullptr;
    Node* AlarmWin = nullptr;
    Node* BgWin = nullptr;
    Node* AphorismWin = nullptr;
    Node* TreeWin = nullptr;
    Node* SettingWin = nullptr;
    Node* DisplaySettingWin = nullptr;
    Node* ClockStyleSettingWin = nullptr;
    Node* AlarmTimeSettingWin = nullptr;
    Node* AlarmAudioSettingWin = nullptr;
    Node* BgmSettingWin = nullptr;
    Node* FontSettingWin = nullptr;
    Node* FontColorSettingWin = nullptr;
    Node* BgColorSettingWin = nullptr;
    Node* BgImageSettingWin = nullptr;
    Node* TimeBgColorSettingWin = nullptr;
    Node* PrivacyWin = nullptr;
    Node* PrivacyInstructionWin = nullptr;
    Node* TimeMilestoneWin = nullptr;
    Node* LanguageSettingWin = nullptr;
    Node* AlarmResultWin = nullptr;
    Node* MyStyleWin = nullptr;
    Node* AlarmRecordListWin = nullptr;
    Node* TreeSettingWin = nullptr;
    Node* SafeMaskWin = nullptr;
    Node* SettingBtn = nullptr;
    Node* BgmBtn = nullptr;
    Node* RefreshBtn = nullptr;
    Node* MyStyleIDBtn = nullptr;
    BgImage* bgImage = nullptr;
    bool _isLerping = false;
    Vec2 _startPosition{0, 0};
    Vec2 _endPosition{0, 0};
    float _timeStartedLerping = 0;
    float timeTakenDuringLerp = 0.5f;
    Node* MovingWin = nullptr;
    bool _isCloseWin = false;
    int RandomRefreshUICount = 0;

    // The key of the privacy notice's own flag: 1 once the user accepted it.
    static constexpr const char* PrivacyAcceptedKey = "PrivacyAccepted";

    int startPriority() const override { return StartPriority::Screen; }
    void awake() override;
    void start() override;
    void fixedUpdate() override;

    // The twenty windows in the order of the open-window check.
    std::array<Node*, 20> windows() const;

    void intUI();
    void IsShowPrivacyWin();
    void OpenPrivacyWin();
    void ClosePrivacyWin();
    void OpenPrivacyInstructionWin();
    void ClosePrivacyInstructionWin();
    void showUIBtnClick();
    void RandomRefreshUI();
    void RandomRefreshUICountShowAd();
    void QuitApp();

    // Faces and optional parts.
    void ClockStyle();
    void IsShowWeek();
    void IsShowDay();
    void IsShowAlarm();
    void IsShow24HourMode();
    void IsShowAphorism();
    void IsShowCardLine();
    void IsSecondMode();
    void OpenAphorismWin();
    void CloseAphorismWin();
    void OpenTimeMilestoneWin();
    void CloseTimeMilestoneWin();

    // Fonts, colours and pictures.
    void SetFonts();
    void SetFontsColor();
    void SetBgColor();
    void SetBgImage();
    void SetTimeBgColor();

    // Window slides.
    void PlayOpenWinMoveAnim(Node* win);
    void PlayCloseWinMoveAnim(Node* win);
    void WinMoveAnim();
    bool WinOpenCheck();

    void OpenTreeWin();
    void CloseTreeWin();
    void OpenSettingWin();
    void CloseSettingWin();
    void OpenDisplaySettingWin();
    void CloseDisplaySettingWin();
    void OpenClockStyleSettingWin();
    void CloseClockStyleSettingWin();
    void OpenAlarmTimeSettingWin();
    void CloseAlarmTimeSettingWin();
    void OpenAlarmAudioSettingWin();
    void CloseAlarmAudioSettingWin();
    void OpenBgmSettingWin();
    void CloseBgmSettingWin();
    void OpenFontSettingWin();
    void CloseFontSettingWin();
    void OpenFontColorSettingWin();
    void CloseFontColorSettingWin();
    void OpenBgColorSettingWin();
    void CloseBgColorSettingWin();
    void OpenBgImageSettingWin();
    void CloseBgImageSettingWin();
    void OpenTimeBgColorSettingWin();
    void CloseTimeBgColorSettingWin();
    void OpenLanguageSettingWin();
    void CloseLanguageSettingWin();
    void OpenMyStyleWin();
    void CloseMyStyleWin();
    void OpenAlarmRecordListWin();
    void CloseAlarmRecordListWin();
    void OpenTreeSettingWin();
    void CloseTreeSettingWin();
    void OpenAlarmResultWin();
    void CloseAlarmResultWin();

private:
    ModelManager& model();
    DataManager& data();
    timeManager* faceOf(Node* face);
    // What the digits of the chosen look are read against (see RandomRefreshUI).
    Color behindDigits();
    std::array<Node*, 4> flipFaces() const { return {HMWin, HMSWin, HMWin1, HMSWin2}; }
    int reportedStyle_ = 0;  // the last out-of-range face reported, so the log says it once
};

}  // namespace grove
