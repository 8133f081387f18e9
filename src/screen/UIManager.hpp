#pragma once
// The main-screen controller: holds every part of the screen and carries the small main-screen
// actions (the button bar, the privacy windows, the advertising pace, quitting). Putting the
// settings on the screen is its look applier's work, the windows its window stack's; its
// operations of those two forward to them, so callers see one controller.
#include <array>

#include "engine/Component.hpp"
#include "settings/StartPriority.hpp"
#include "engine/Geometry.hpp"
#include "screen/LookApplier.hpp"
#include "screen/WindowStack.hpp"
#include "ui/MainScreen.hpp"

namespace grove {

class BgImage;
class ColorManager;
class DataManager;
class FontManager;
class ModelManager;
class Node;
struct TreeSetting;

class UIManager : public Component, public MainScreen {
    // Its two parts, declared first so that the slide fields below can name the stack's: the
    // windows (WindowStack) and the look (LookApplier). The operations below forward to them.
    WindowStack stack_{*this};
    LookApplier look_{*this};

public:
    ModelManager* modelManager = nullptr;
    FontManager* fontManager = nullptr;
    DataManager* dataManager = nullptr;
    ColorManager* colorManager = nullptr;  // found at start, with bgImage, by the look applier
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
    // The slide state, held by the window stack.
    bool& _isLerping = stack_.slide._isLerping;
    Vec2& _startPosition = stack_.slide._startPosition;
    Vec2& _endPosition = stack_.slide._endPosition;
    double& _timeStartedLerping = stack_.slide._timeStartedLerping;
    float& timeTakenDuringLerp = stack_.slide.timeTakenDuringLerp;
    Node*& MovingWin = stack_.slide.MovingWin;
    bool& _isCloseWin = stack_.slide._isCloseWin;
    int RandomRefreshUICount = 0;

    int startPriority() const override { return StartPriority::Screen; }
    void awake() override;
    void start() override;
    void fixedUpdate() override;

    bool onKey(Key k) override;

    // The twenty windows, in the order of the open-window check. The scene builder makes one
    // window for each row, the check visits them, the open and close operations go through them.
    static const std::array<WindowInfo, WindowStack::Count>& windowTable();
    std::array<Node*, WindowStack::Count> windows() const;
    // The row of a window, or nullptr when it is not one of the table's.
    const WindowInfo* infoOf(const Node* win) const;
    // Opens or closes a window as its row says: with its slide, or at once.
    void openWindow(Node* UIManager::*field);
    void closeWindow(Node* UIManager::*field);
    // The most recently opened window that is still open and not sliding out; nullptr when none.
    Node* topmostWindow() const override;
    void addOwnWindow(Node* win, std::function<void()> close, bool slides, bool above) override;
    void openOwnWindow(Node* win) override;
    void closeOwnWindow(Node* win) override;

    void intUI() override;
    // Captions every window in the display language (UIManagerCaptions.cpp).
    void IntLanguage();
    // The style code of the current settings into ModelManager.StyleID, and the common step
    // after a code was applied: the code, the refresh, the save (UIManagerStyle.cpp).
    void IntStyleID();
    void ReadStyleId() override;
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
    void SetFonts() override;
    void SetFontsColor() override;
    void SetBgColor() override;
    void SetBgImage() override;
    void SetTimeBgColor() override;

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
    void OpenAlarmResultWin() override;
    void CloseAlarmResultWin();

    // Focus timer and trees (UIManagerFocus.cpp).
    void SetTreeImage() override;
    void IntAlarmTimeSettingWin() override;
    TreeSetting* treeSetting() const;

    // The settings record and store; an error naming the object when it was not found.
    ModelManager& model();
    DataManager& data();

private:
    TreeSetting* treeSetting_ = nullptr;  // found in the tree choice window at start
    void bindTreeSetting();
};

}  // namespace grove
