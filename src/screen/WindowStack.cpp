/*
 * Opens, closes and orders the windows of the main screen and decides what Escape does. Table
 * windows are reached through UIManager's fields, and others are registered with addWindow. Both
 * kinds share one slide state and one mask, so one window moves at a time. slideIn and slideOut
 * only set up a movement; step() must be called repeatedly to carry it out, and its last call
 * hides a closing window and lifts the mask. openOrder_ remembers the order of opening, from which
 * topmost() picks the window that Escape closes.
 */
#include "screen/WindowStack.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "options/OptionWindow.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "screen/UIManager.hpp"
#include "screen/NeedNode.hpp"

namespace grove {

using uimanager::need;

// The order of the rows is the order of the open-window check, and topmost() searches it backwards
// as a last resort. A null close entry means that Escape cannot dismiss the window. A new window
// needs a row here and a matching Count.
const std::array<WindowInfo, WindowStack::Count>& WindowStack::table() {
    using U = UIManager;
    // Being static, the rows outlive every call, so the WindowInfo pointers handed out by infoOf
    // stay valid.
    static const std::array<WindowInfo, Count> rows{{
        {"TreeWin", &U::TreeWin, &U::CloseTreeWin, true, "Focus"},
        {"SettingWin", &U::SettingWin, &U::CloseSettingWin, true, "Settings"},
        {"DisplaySettingWin", &U::DisplaySettingWin, &U::CloseDisplaySettingWin, true, "Display"},
        {"ClockStyleSettingWin", &U::ClockStyleSettingWin, &U::CloseClockStyleSettingWin, true, "Clock face"},
        {"AlarmTimeSettingWin", &U::AlarmTimeSettingWin, &U::CloseAlarmTimeSettingWin, true, "Focus time"},
        {"AlarmAudioSettingWin", &U::AlarmAudioSettingWin, &U::CloseAlarmAudioSettingWin, true, "Alarm sound"},
        {"BgmSettingWin", &U::BgmSettingWin, &U::CloseBgmSettingWin, true, "Background sound"},
        {"FontSettingWin", &U::FontSettingWin, &U::CloseFontSettingWin, true, "Font"},
        {"FontColorSettingWin", &U::FontColorSettingWin, &U::CloseFontColorSettingWin, true, "Digit colour"},
        {"BgColorSettingWin", &U::BgColorSettingWin, &U::CloseBgColorSettingWin, true, "Background colour"},
        {"BgImageSettingWin", &U::BgImageSettingWin, &U::CloseBgImageSettingWin, true, "Background picture"},
        {"TimeBgSettingWin", &U::TimeBgColorSettingWin, &U::CloseTimeBgColorSettingWin, true, "Card colour",
         "TimeBgColorSettingWin"},
        {"PrivacyWin", &U::PrivacyWin, nullptr, false, "Privacy"},
        {"PrivacyInstructionWin", &U::PrivacyInstructionWin, &U::ClosePrivacyInstructionWin, true, "About your data"},
        {"TimeMilestoneWin", &U::TimeMilestoneWin, &U::CloseTimeMilestoneWin, false, "Milestones"},
        {"LanguageSettingWin", &U::LanguageSettingWin, &U::CloseLanguageSettingWin, true, "Language"},
        {"AlarmResultWin", &U::AlarmResultWin, &U::CloseAlarmResultWin, false, "Well done"},
        {"MyStyleWin", &U::MyStyleWin, &U::CloseMyStyleWin, true, "My style"},
        {"AlarmRecordListWin", &U::AlarmRecordListWin, &U::CloseAlarmRecordListWin, true, "Focus record"},
        {"TreeSettingWin", &U::TreeSettingWin, &U::CloseTreeSettingWin, true, "Trees"},
    }};
    return rows;
}

// The fields are read anew on each call, and an entry is null where a window was not set, so
// callers test each one.
std::array<Node*, WindowStack::Count> WindowStack::windows() const {
    std::array<Node*, Count> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = ui_.*(table()[i].field);
    return out;
}

// The null test must come first: an unset field is null as well, so a null window would otherwise
// match the first unset row.
const WindowInfo* WindowStack::infoOf(const Node* win) const {
    if (!win) return nullptr;
    for (const WindowInfo& w : table())
        if (ui_.*(w.field) == win) return &w;
    return nullptr;
}

Node& WindowStack::mask() const { return need(ui_.SafeMaskWin, "SafeMaskWin"); }

// --- The slide -----------------------------------------------------------------------------------

void WindowStack::slideIn(Node* win) {
    Node& w = need(win, "the window to open");
    Scene& scene = *ui_.scene();
    scene.services().log->info("PlayOpenWinMoveAnim");
    mask().setActive(true);
    slide._isLerping = true;
    slide._timeStartedLerping = scene.time();
    slide._startPosition = {scene.screenSize().x, 0};
    slide._endPosition = {0, 0};
    // The minimum offset is set while the window may still be inactive, so it does not become
    // active with the one left from its last slide.
    w.setOffsetMin(slide._startPosition);
    w.setActive(true);
    slide.MovingWin = &w;
    // This follows setActive because opened() raises a privacy window only when it is already
    // active.
    opened(&w);
    scene.requestFrame(0);
}

// The window stays active while it moves out; _isCloseWin tells step() to hide it at the end. Its
// entry in openOrder_ stays too, since topmost() passes over inactive windows.
void WindowStack::slideOut(Node* win) {
    Node& w = need(win, "the window to close");
    Scene& scene = *ui_.scene();
    scene.services().log->info("PlayCloseWinMoveAnim");
    mask().setActive(true);
    slide._isCloseWin = true;
    slide._isLerping = true;
    slide._timeStartedLerping = scene.time();
    slide._startPosition = {0, 0};
    slide._endPosition = {scene.screenSize().x, 0};
    slide.MovingWin = &w;
    scene.requestFrame(0);
}

void WindowStack::step() {
    if (!slide._isLerping) return;
    Scene& scene = *ui_.scene();
    scene.requestFrame(0);
    // The position follows from the elapsed time, not from the number of steps. If a slide takes
    // 0.5 s on a screen 1000 wide, an opening window is at t = 0.2 after 0.1 s, and its x offset
    // is 1000 + (0 - 1000) * 0.2 = 800. The clamp makes a late step land exactly on the end
    // position.
    const float t = float((scene.time() - slide._timeStartedLerping) / slide.timeTakenDuringLerp);
    const float c = t < 0 ? 0 : (t > 1 ? 1 : t);
    const Vec2 from = slide._startPosition, to = slide._endPosition;
    const Vec2 offset{from.x + (to.x - from.x) * c, from.y + (to.y - from.y) * c};
    if (slide.MovingWin) {
        slide.MovingWin->setOffsetMin(offset);
        slide.MovingWin->setOffsetMax(offset);
    }
    if (t >= 1) {
        // The finished slide is cleared away and the mask lifted before a waiting Escape is
        // handled, because closeTopmost() may begin a new slide that sets the same flags and the
        // mask again.
        slide._isLerping = false;
        if (slide._isCloseWin) {
            if (slide.MovingWin) slide.MovingWin->setActive(false);
            slide._isCloseWin = false;
        }
        mask().setActive(false);
        // An Escape that came while the window moved closes the next one now.
        if (pendingEscapes_ > 0) {
            // One waiting press is used for each finished slide. When nothing can be closed, the
            // rest are dropped, so they cannot close a window opened later.
            --pendingEscapes_;
            if (!closeTopmost()) pendingEscapes_ = 0;
        }
    }
}

// The loop does not stop at the first hit, so every open window it visits is logged. A window
// sliding out still counts, because it is active until its slide ends. Registered windows count
// only when marked above.
bool WindowStack::anyOpen() const {
    Log& log = *ui_.services().log;
    log.info("WinOpenCheck");
    bool any = false;
    auto visit = [&](Node* w) {
        if (w && w->activeSelf()) {
            log.info(w->name() + " activeSelf:1");
            any = true;
        }
    };
    for (Node* w : windows()) visit(w);
    for (const OwnWindow& w : own_)
        if (w.above) visit(w.win);
    log.info(any ? "有窗口开着" : "所有窗口都关着");
    return any;
}

// --- Opening, closing, Escape ---------------------------------------------------------------------

void WindowStack::open(Node* UIManager::*field) {
    Node* win = ui_.*field;
    const WindowInfo* info = infoOf(win);
    if (info && !info->slides) {
        need(win, info->name).setActive(true);
        opened(win);
    } else {
        // A window without a table row slides, and so does a null field, which infoOf answers with
        // nullptr; need() in slideIn then deals with it.
        slideIn(win);
    }
}

void WindowStack::close(Node* UIManager::*field) {
    Node* win = ui_.*field;
    const WindowInfo* info = infoOf(win);
    if (info && !info->slides)
        need(win, info->name).setActive(false);
    else
        slideOut(win);
}

void WindowStack::opened(Node* win) {
    // The newest window lies above the others, whatever its place in the table; the privacy
    // notice and its explanation stay above everything while they are shown.
    if (win) win->setAsLastSibling();
    // PrivacyInstructionWin comes second in this list, so it ends up above PrivacyWin when both
    // are shown.
    for (Node* notice : {ui_.PrivacyWin, ui_.PrivacyInstructionWin})
        if (notice && notice->activeSelf()) notice->setAsLastSibling();
    // Erasing before appending keeps each window in the list once, with the newest at the back.
    // Reopening A in the order A, B, C gives B, C, A.
    std::erase(openOrder_, win);
    openOrder_.push_back(win);
    // An option window shown before marks the setting in use now, not the one of its last tap.
    if (OptionWindow* w = win ? win->get<OptionWindow>() : nullptr; w && w->hasStarted()) w->intUI();
}

// A null window or one already registered is ignored, so the first registration stands. escape()
// relies on this when it uses the nodes in own_ without a null test.
void WindowStack::addWindow(Node* win, std::function<void()> close, bool slides, bool above) {
    if (win && !ownOf(win)) own_.push_back({win, std::move(close), slides, above});
}

const WindowStack::OwnWindow* WindowStack::ownOf(const Node* win) const {
    for (const OwnWindow& w : own_)
        if (w.win == win) return &w;
    return nullptr;
}

void WindowStack::openWindow(Node* win) {
    const OwnWindow* own = ownOf(win);
    if (own && !own->slides) {
        need(win, "the window to open").setActive(true);
        opened(win);
    } else {
        slideIn(win);
    }
}

// This only hides or slides the window. The close function given at registration is not called
// here; closeTopmost() runs it for Escape.
void WindowStack::closeWindow(Node* win) {
    const OwnWindow* own = ownOf(win);
    if (own && !own->slides)
        need(win, "the window to close").setActive(false);
    else
        slideOut(win);
}

// Registered windows marked above win, in the order of registration, and after them the most
// recently opened one. A window that is sliding out is passed over, so with settings opened first
// and the font window now closing, the answer is already the settings window.
Node* WindowStack::topmost() const {
    auto available = [&](Node* w) {
        return w && w->activeSelf() && !(slide._isLerping && slide._isCloseWin && slide.MovingWin == w);
    };
    for (const OwnWindow& w : own_)
        if (w.above && available(w.win)) return w.win;
    for (auto it = openOrder_.rbegin(); it != openOrder_.rend(); ++it)
        if (available(*it) && (infoOf(*it) || ownOf(*it))) return *it;
    // Shown some other way: the last open one in the table's order.
    const auto all = windows();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (available(*it)) return *it;
    return nullptr;
}

// False means that nothing was closed: there was no open window, or the top one has no close
// operation. A registered window's own function is preferred to a table row.
bool WindowStack::closeTopmost() {
    Node* top = topmost();
    if (const OwnWindow* own = ownOf(top)) {
        if (!own->close) return false;
        own->close();
        return true;
    }
    const WindowInfo* info = infoOf(top);
    if (!info || !info->close) return false;
    (ui_.*(info->close))();
    return true;
}

bool WindowStack::escape() {
    Node* top = topmost();
    const WindowInfo* info = infoOf(top);
    const OwnWindow* own = ownOf(top);
    // A window without a close operation (the privacy notice) lets the key through.
    if (own ? !own->close : (!info || !info->close)) return false;
    // A registered window marked above does not wait for the slide; its close function runs at
    // once.
    if (slide._isLerping && !(own && own->above)) {
        // Like a tap, the key waits for the moving window to stop; one Escape a window at most.
        int open = 0;
        // The count of open windows caps the queue: with two windows open, three presses during a
        // slide leave two waiting. The key is reported as used although nothing has closed yet.
        for (Node* w : windows()) open += w && w->activeSelf();
        for (const OwnWindow& w : own_) open += w.win->activeSelf();
        pendingEscapes_ = std::min(pendingEscapes_ + 1, open);
        return true;
    }
    return closeTopmost();
}

}  // namespace grove
