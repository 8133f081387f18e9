#pragma once
// The main-screen controller: holds every part of the screen, applies the whole settings record
// to it (intUI), slides the windows in and out, and carries the small main-screen actions.
#include <array>
#include <vector>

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
class TreeSetting;

class UIManager;

// One row of the table of windows: the object's name (also the field's), the field that holds it,
// the operation that closes it (its close control and Escape; nullptr when only its own buttons
// may, as the privacy notice, which is left by accepting or quitting), whether it slides in and
// out (else it appears and goes at once), and its title.
struct WindowInfo {
    const char* name;
    Node* UIManager::*field;
    void (UIManager::*close)();
    bool slides;
    const char* title;
};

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
    double _timeStartedLerping = 0;  // engine time, double: the app runs for months
    float timeTakenDuringLerp = 0.5f;
    Node* MovingWin = nullptr;
    bool _isCloseWin = false;
    int RandomRefreshUICount = 0;

    int startPriority() const override { return StartPriority::Screen; }
    void awake() override;
    void start() override;
    void fixedUpdate() override;

    bool onKey(Key k) override;

    // The twenty windows, in the order of the open-window check. The scene builder makes one
    // window for each row, the check visits them, the open and close operations go through them.
    static const std::array<WindowInfo, 20>& windowTable();
    std::array<Node*, 20> windows() const;
    // The row of a window, or nullptr when it is not one of the twenty.
    const WindowInfo* infoOf(const Node* win) const;
    // Opens or closes a window as its row says: with its slide, or at once.
    void openWindow(Node* UIManager::*field);
    void closeWindow(Node* UIManager::*field);
    // The most recently opened window that is still open and not sliding out; nullptr when none.
    Node* topmostWindow() const;

    void intUI();
    // Captions every window in the display language (UIManagerCaptions.cpp).
    void IntLanguage();
    // The style code of the current settings into ModelManager.StyleID, and the common step
    // after a code was applied: the code, the refresh, the save (UIManagerStyle.cpp).
    void IntStyleID();
    void ReadStyleId();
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

    // Focus timer and trees (UIManagerFocus.cpp).
    void SetTreeImage();
    void IntAlarmTimeSettingWin();
    TreeSetting* treeSetting() const;

private:
    ModelManager& model();
    DataManager& data();
    timeManager* faceOf(Node* face);
    // What the digits of the chosen look are read against (see RandomRefreshUI).
    Color behindDigits();
    std::array<Node*, 4> flipFaces() const { return {HMWin, HMSWin, HMWin1, HMSWin2}; }
    int reportedStyle_ = 0;  // the last out-of-range face reported, so the log says it once
    void opened(Node* win);
    bool closeTopmost();
    std::vector<Node*> openOrder_;  // windows in the order they were last opened
    int pendingEscapes_ = 0;       // Escapes that came during a slide, run when it ends
};

}  // namespace grove
