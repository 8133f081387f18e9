/*
 * Runs the main screen: it finds the settings objects at start, lays out the look, shows the
 * privacy notice when needed, and turns keys and button calls into window and settings changes.
 * Most operations pass straight on to stack_ for windows or look_ for appearance. Operations that
 * change the settings record write the record first and then call the store's SetData. A window
 * slide is only begun by an open or close call; fixedUpdate carries it on until it ends.
 */
#include "screen/UIManager.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "appearance/FontManager.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"
#include "style/MyStyle.hpp"
#include "screen/NeedNode.hpp"

namespace grove {

using uimanager::need;

// The pointer is filled by start() unless it was set beforehand, so an earlier call throws here
// instead of following a null pointer.
ModelManager& UIManager::model() {
    if (!modelManager) throw std::runtime_error("UIManager has no settings record (object \"ModelManager\")");
    return *modelManager;
}

DataManager& UIManager::data() {
    if (!dataManager) throw std::runtime_error("UIManager has no settings store (object \"DataManager\")");
    return *dataManager;
}

// _startPosition is a reference into stack_.slide, so this writes the stack's own state. Each
// slide overwrites it when it begins.
void UIManager::awake() {
    // Until the first slide the start offset is the screen's width.
    _startPosition = {scene()->screenSize().x, 0};
}

// The order matters: the managers and the look's own parts are bound before intUI puts the
// settings on the screen, and the privacy check comes last because it reads the record through
// model(), which throws when no record was found.
void UIManager::start() {
    services().device->keepScreenAwake(true);
    // A pointer that is already set is kept; only a null one is looked up by object name.
    if (!modelManager) modelManager = scene()->findComponent<ModelManager>("ModelManager");
    if (!fontManager) fontManager = scene()->findComponent<FontManager>("FontManager");
    if (!dataManager) dataManager = scene()->findComponent<DataManager>("DataManager");
    look_.bind();
    bindTreeSetting();
    intUI();
    IsShowPrivacyWin();
}

void UIManager::fixedUpdate() { WinMoveAnim(); }

// The result tells whether the key was used. Quit is used here in any case, while Escape counts as
// used only when the window stack closes a window or queues the press for later.
bool UIManager::onKey(Key k) {
    if (k == Key::Quit) {
        QuitApp();
        return true;
    }
    return k == Key::Escape && stack_.escape();
}

// --- Privacy -----------------------------------------------------------------------------------

// The notice has its own flag in the record (PrivacyAccepted): the first-start rule of the store
// has already set IsFirstOpen by the time this check runs, so that field alone would never show
// the notice.
void UIManager::IsShowPrivacyWin() {
    Log& log = *services().log;
    const int accepted = model().PrivacyAccepted;
    log.info("IsShowPrivacyWin");
    log.info("modelManager.IsFirstOpen:" + std::to_string(model().IsFirstOpen));
    log.info("PrivacyAccepted:" + std::to_string(accepted));
    // Only the value 1 counts as accepted; any other value shows the notice again.
    if (accepted == 1) return;
    log.info("show the privacy notice");
    OpenPrivacyWin();
}

void UIManager::OpenPrivacyWin() { openWindow(&UIManager::PrivacyWin); }

// The notice's table row has no slide, so it disappears at once. Both flags must be set before
// SetData, which would otherwise run on the record without them.
void UIManager::ClosePrivacyWin() {
    closeWindow(&UIManager::PrivacyWin);
    model().IsFirstOpen = 1;
    model().PrivacyAccepted = 1;
    data().SetData();
}

void UIManager::OpenPrivacyInstructionWin() { openWindow(&UIManager::PrivacyInstructionWin); }

// The explanation is hidden directly, although its table row asks for a slide, because the slide
// state has room for one moving window and SettingWin takes it here. Escape on the explanation
// also ends up in this method, through the close entry of its row.
void UIManager::ClosePrivacyInstructionWin() {
    need(PrivacyInstructionWin, "PrivacyInstructionWin").setActive(false);
    PlayCloseWinMoveAnim(SettingWin);
}

// --- Button bar, advertising pace, quit ----------------------------------------------------------

void UIManager::showUIBtnClick() {
    // Anything other than 1 counts as hidden, so the first press on such a value shows the bar. A
    // record of 0 gives show = true and becomes 1; the next press hides the buttons and writes 0.
    const bool show = model().ShowUI != 1;
    for (Node* b : {SettingBtn, BgmBtn, RefreshBtn, MyStyleIDBtn}) need(b, "a button-bar button").setActive(show);
    model().ShowUI = show ? 1 : 0;
    data().SetData();
}

// The counter runs through a cycle of six calls and asks for a video on the first of them. From 0
// it goes to 1 with the message, then 2, 3, 4 and 5 in silence, and the sixth call sets it back to
// 0. The seventh call sends the message again.
void UIManager::RandomRefreshUICountShowAd() {
    if (RandomRefreshUICount == 0) {
        RandomRefreshUICount = 1;
        scene()->sendMessage("AdManager2", "showVideo");
    } else if (RandomRefreshUICount == 5) {
        RandomRefreshUICount = 0;
    } else {
        ++RandomRefreshUICount;
    }
}

void UIManager::QuitApp() { services().device->quit(); }

// --- The look (LookApplier) ----------------------------------------------------------------------

void UIManager::intUI() { look_.intUI(); }
void UIManager::RandomRefreshUI() { look_.RandomRefreshUI(); }
void UIManager::ClockStyle() { look_.ClockStyle(); }
void UIManager::IsShowWeek() { look_.IsShowWeek(); }
void UIManager::IsShowDay() { look_.IsShowDay(); }
void UIManager::IsShowAlarm() { look_.IsShowAlarm(); }
void UIManager::IsShow24HourMode() { look_.IsShow24HourMode(); }
void UIManager::IsShowAphorism() { look_.IsShowAphorism(); }
void UIManager::IsShowCardLine() { look_.IsShowCardLine(); }
void UIManager::IsSecondMode() { look_.IsSecondMode(); }
void UIManager::SetFonts() { look_.SetFonts(); }
void UIManager::SetFontsColor() { look_.SetFontsColor(); }
void UIManager::SetBgColor() { look_.SetBgColor(); }
void UIManager::SetBgImage() { look_.SetBgImage(); }
void UIManager::SetTimeBgColor() { look_.SetTimeBgColor(); }

// AphorismWin has no row in the window table, so it is switched directly: no slide, no mask and no
// entry in the open order.
void UIManager::OpenAphorismWin() { need(AphorismWin, "AphorismWin").setActive(true); }
void UIManager::CloseAphorismWin() { need(AphorismWin, "AphorismWin").setActive(false); }

// --- The windows (WindowStack) -------------------------------------------------------------------

const std::array<WindowInfo, WindowStack::Count>& UIManager::windowTable() { return WindowStack::table(); }
std::array<Node*, WindowStack::Count> UIManager::windows() const { return stack_.windows(); }
const WindowInfo* UIManager::infoOf(const Node* win) const { return stack_.infoOf(win); }
void UIManager::openWindow(Node* UIManager::*field) { stack_.open(field); }
void UIManager::closeWindow(Node* UIManager::*field) { stack_.close(field); }
Node* UIManager::topmostWindow() const { return stack_.topmost(); }
void UIManager::addOwnWindow(Node* win, std::function<void()> close, bool slides, bool above) {
    stack_.addWindow(win, std::move(close), slides, above);
}
void UIManager::openOwnWindow(Node* win) { stack_.openWindow(win); }
void UIManager::closeOwnWindow(Node* win) { stack_.closeWindow(win); }
// This slides the window in whatever its table row says, unlike openWindow, which looks at the row
// first.
void UIManager::PlayOpenWinMoveAnim(Node* win) { stack_.slideIn(win); }
void UIManager::PlayCloseWinMoveAnim(Node* win) { stack_.slideOut(win); }
void UIManager::WinMoveAnim() { stack_.step(); }
bool UIManager::WinOpenCheck() { return stack_.anyOpen(); }

// The open and close pairs pass a pointer to the member, not the node, so the window is read at
// the time of the call and its table row decides between a slide and an immediate switch. This
// window and AlarmResultWin have rows without a slide.
void UIManager::OpenTimeMilestoneWin() { openWindow(&UIManager::TimeMilestoneWin); }
void UIManager::CloseTimeMilestoneWin() { closeWindow(&UIManager::TimeMilestoneWin); }
void UIManager::OpenTreeWin() { openWindow(&UIManager::TreeWin); }
// The two refreshes run as soon as the slide has begun, not when it ends, so the screen is brought
// up to date while the window is still moving.
void UIManager::CloseTreeWin() {
    closeWindow(&UIManager::TreeWin);
    IsShowAlarm();
    ClockStyle();
}
void UIManager::OpenSettingWin() { openWindow(&UIManager::SettingWin); }
void UIManager::CloseSettingWin() { closeWindow(&UIManager::SettingWin); }
void UIManager::OpenDisplaySettingWin() { openWindow(&UIManager::DisplaySettingWin); }
void UIManager::CloseDisplaySettingWin() { closeWindow(&UIManager::DisplaySettingWin); }
void UIManager::OpenClockStyleSettingWin() { openWindow(&UIManager::ClockStyleSettingWin); }
void UIManager::CloseClockStyleSettingWin() { closeWindow(&UIManager::ClockStyleSettingWin); }
void UIManager::OpenAlarmTimeSettingWin() { openWindow(&UIManager::AlarmTimeSettingWin); }
void UIManager::CloseAlarmTimeSettingWin() { closeWindow(&UIManager::AlarmTimeSettingWin); }
void UIManager::OpenAlarmAudioSettingWin() { openWindow(&UIManager::AlarmAudioSettingWin); }
void UIManager::CloseAlarmAudioSettingWin() { closeWindow(&UIManager::AlarmAudioSettingWin); }
void UIManager::OpenBgmSettingWin() { openWindow(&UIManager::BgmSettingWin); }
void UIManager::CloseBgmSettingWin() { closeWindow(&UIManager::BgmSettingWin); }
void UIManager::OpenFontSettingWin() { openWindow(&UIManager::FontSettingWin); }
void UIManager::CloseFontSettingWin() { closeWindow(&UIManager::FontSettingWin); }
void UIManager::OpenFontColorSettingWin() { openWindow(&UIManager::FontColorSettingWin); }
void UIManager::CloseFontColorSettingWin() { closeWindow(&UIManager::FontColorSettingWin); }
void UIManager::OpenBgColorSettingWin() { openWindow(&UIManager::BgColorSettingWin); }
void UIManager::CloseBgColorSettingWin() { closeWindow(&UIManager::BgColorSettingWin); }
void UIManager::OpenBgImageSettingWin() { openWindow(&UIManager::BgImageSettingWin); }
void UIManager::CloseBgImageSettingWin() { closeWindow(&UIManager::BgImageSettingWin); }
void UIManager::OpenTimeBgColorSettingWin() { openWindow(&UIManager::TimeBgColorSettingWin); }
void UIManager::CloseTimeBgColorSettingWin() { closeWindow(&UIManager::TimeBgColorSettingWin); }
void UIManager::OpenLanguageSettingWin() { openWindow(&UIManager::LanguageSettingWin); }
void UIManager::CloseLanguageSettingWin() { closeWindow(&UIManager::LanguageSettingWin); }
// ReadStyleId comes first because it writes the style code anew from the current settings,
// refreshes the screen and saves. MyStyle is then refreshed with that code in place, before its
// window is shown.
void UIManager::OpenMyStyleWin() {
    ReadStyleId();
    if (MyStyle* s = MyStyleWin ? MyStyleWin->get<MyStyle>() : nullptr) s->intUI();
    openWindow(&UIManager::MyStyleWin);
}
void UIManager::CloseMyStyleWin() { closeWindow(&UIManager::MyStyleWin); }
void UIManager::CloseAlarmRecordListWin() { closeWindow(&UIManager::AlarmRecordListWin); }
void UIManager::CloseTreeSettingWin() { closeWindow(&UIManager::TreeSettingWin); }
void UIManager::CloseAlarmResultWin() { closeWindow(&UIManager::AlarmResultWin); }

}  // namespace grove
