#include "screen/UIManager.hpp"

#include <algorithm>
#include <stdexcept>

#include "appearance/BgImage.hpp"
#include "appearance/ColorManager.hpp"
#include "appearance/Contrast.hpp"
#include "appearance/FontManager.hpp"
#include "appearance/OptionWindow.hpp"
#include "engine/Image.hpp"
#include "engine/Node.hpp"
#include "faces/SimpleNumTime.hpp"
#include "engine/Scene.hpp"
#include "faces/timeManager.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"
#include "style/MyStyle.hpp"

namespace grove {

namespace {
Node& need(Node* n, const char* what) {
    if (!n) throw std::runtime_error(std::string("UIManager: ") + what + " is not assigned");
    return *n;
}
}  // namespace

ModelManager& UIManager::model() {
    if (!modelManager) throw std::runtime_error("UIManager has no settings record (object \"ModelManager\")");
    return *modelManager;
}

DataManager& UIManager::data() {
    if (!dataManager) throw std::runtime_error("UIManager has no settings store (object \"DataManager\")");
    return *dataManager;
}

timeManager* UIManager::faceOf(Node* face) { return face ? face->get<timeManager>() : nullptr; }

const std::array<WindowInfo, 20>& UIManager::windowTable() {
    using U = UIManager;
    static const std::array<WindowInfo, 20> table{{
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
        {"TimeBgColorSettingWin", &U::TimeBgColorSettingWin, &U::CloseTimeBgColorSettingWin, true, "Card colour"},
        {"PrivacyWin", &U::PrivacyWin, nullptr, false, "Privacy"},
        {"PrivacyInstructionWin", &U::PrivacyInstructionWin, &U::ClosePrivacyInstructionWin, true, "About your data"},
        {"TimeMilestoneWin", &U::TimeMilestoneWin, &U::CloseTimeMilestoneWin, false, "Milestones"},
        {"LanguageSettingWin", &U::LanguageSettingWin, &U::CloseLanguageSettingWin, true, "Language"},
        {"AlarmResultWin", &U::AlarmResultWin, &U::CloseAlarmResultWin, false, "Well done"},
        {"MyStyleWin", &U::MyStyleWin, &U::CloseMyStyleWin, true, "My style"},
        {"AlarmRecordListWin", &U::AlarmRecordListWin, &U::CloseAlarmRecordListWin, true, "Focus record"},
        {"TreeSettingWin", &U::TreeSettingWin, &U::CloseTreeSettingWin, true, "Trees"},
    }};
    return table;
}

std::array<Node*, 20> UIManager::windows() const {
    std::array<Node*, 20> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = this->*(windowTable()[i].field);
    return out;
}

const WindowInfo* UIManager::infoOf(const Node* win) const {
    if (!win) return nullptr;
    for (const WindowInfo& w : windowTable())
        if (this->*(w.field) == win) return &w;
    return nullptr;
}

void UIManager::awake() {
    // Until the first slide the start offset is the screen's width.
    _startPosition = {scene()->screenSize().x, 0};
}

void UIManager::start() {
    services().device->keepScreenAwake(true);
    modelManager = scene()->findComponent<ModelManager>("ModelManager");
    fontManager = scene()->findComponent<FontManager>("FontManager");
    dataManager = scene()->findComponent<DataManager>("DataManager");
    intUI();
    IsShowPrivacyWin();
}

void UIManager::fixedUpdate() { WinMoveAnim(); }

void UIManager::intUI() {
    ClockStyle();
    IsShowWeek();
    IsShowDay();
    IsShowAlarm();
    IsShow24HourMode();
    IsShowAphorism();
    IsShowCardLine();
    SetFonts();
    SetFontsColor();
    SetBgColor();
    SetBgImage();
    SetTimeBgColor();
    need(SafeMaskWin, "SafeMaskWin").setActive(false);
    IntLanguage();
    IntStyleID();
}

// --- Fonts, colours and pictures -----------------------------------------------------------------

void UIManager::SetFonts() {
    for (Node* f : {HMSWin, HMWin})
        if (timeManager* t = faceOf(f)) t->SetFonts();
    if (SimpleNumTime* s = SimpleNumWin ? SimpleNumWin->get<SimpleNumTime>() : nullptr) s->SetFonts();
}

void UIManager::SetFontsColor() {
    for (Node* f : {HMSWin, HMWin})
        if (timeManager* t = faceOf(f)) t->SetFontsColor();
    if (SimpleNumTime* s = SimpleNumWin ? SimpleNumWin->get<SimpleNumTime>() : nullptr) s->SetFontsColor();
}

void UIManager::SetBgColor() {
    colorManager = scene()->findComponent<ColorManager>("ColorManager");
    if (!colorManager) throw std::runtime_error("UIManager: no palette (object \"ColorManager\")");
    Image* bg = need(BgWin, "BgWin").get<Image>();
    if (!bg) throw std::runtime_error("UIManager: BgWin has no image");
    bg->setColor(colorManager->colorAt(model().BgColorId, 1));
}

void UIManager::SetBgImage() {
    bgImage = scene()->findComponent<BgImage>("BgImageWin");
    if (!bgImage) throw std::runtime_error("UIManager: no background pictures (object \"BgImageWin\")");
    bgImage->ShowBgImage();
}

void UIManager::SetTimeBgColor() {
    SetBgColor();
    const int id = model().TimeBgColorId;
    // -1: the panels stay in place but all but invisible.
    const Color c = id == -1 ? Color{0, 0, 0, 1.0f / 255.0f} : colorManager->colorAt(id, 2);
    for (Node* f : {HMWin, HMSWin})
        if (timeManager* t = faceOf(f))
            for (Node* panel : t->TimeBg)
                if (Image* im = panel ? panel->get<Image>() : nullptr) im->setColor(c);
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
    if (accepted == 1) return;
    log.info("show the privacy notice");
    OpenPrivacyWin();
}

void UIManager::OpenPrivacyWin() { openWindow(&UIManager::PrivacyWin); }

void UIManager::ClosePrivacyWin() {
    closeWindow(&UIManager::PrivacyWin);
    model().IsFirstOpen = 1;
    model().PrivacyAccepted = 1;
    data().SetData();
}

void UIManager::OpenPrivacyInstructionWin() { openWindow(&UIManager::PrivacyInstructionWin); }

void UIManager::ClosePrivacyInstructionWin() {
    need(PrivacyInstructionWin, "PrivacyInstructionWin").setActive(false);
    PlayCloseWinMoveAnim(SettingWin);
}

// --- Button bar, random look, quit ---------------------------------------------------------------

void UIManager::showUIBtnClick() {
    const bool show = model().ShowUI != 1;
    for (Node* b : {SettingBtn, BgmBtn, RefreshBtn, MyStyleIDBtn}) need(b, "a button-bar button").setActive(show);
    model().ShowUI = show ? 1 : 0;
    data().SetData();
}

// The digits of the drawn look must stand out from what is behind them: its three colours are
// drawn again while their contrast is under 3:1 (nearly always within a handful of draws). The
// face, the switches, the font and the picture stay as first drawn.
void UIManager::RandomRefreshUI() {
    ModelManager& m = model();
    Random& r = *services().random;
    m.Time24Mode = r.range(0, 2);
    m.FlipClcokMode = r.range(0, 2);
    m.ShowSecondMode = r.range(0, 2);
    m.ClockStyleId = r.range(0, 6);
    m.ShowWeek = r.range(0, 2);
    m.ShowDay = r.range(0, 2);
    m.ShowCardLine = r.range(0, 2);
    m.FontId = r.range(0, 6);
    m.FontColorId = r.range(0, 25);
    m.BgColorId = r.range(0, 25);
    m.BgImageId = r.range(-1, 7);
    m.TimeBgColorId = r.range(0, 25);
    constexpr float MinContrast = 3;
    colorManager = scene()->findComponent<ColorManager>("ColorManager");
    for (int draw = 0; colorManager && draw < 500; ++draw) {
        if (contrast::ratio(colorManager->colorAt(m.FontColorId, 0), behindDigits()) >= MinContrast) break;
        m.FontColorId = r.range(0, 25);
        m.BgColorId = r.range(0, 25);
        m.TimeBgColorId = r.range(0, 25);
    }
    IntStyleID();
    intUI();
    data().SetData();
    RandomRefreshUICountShowAd();
}

// Faces 0 and 1 wear the card colour of the settings; faces 5 and 6 keep their own cards; the
// other faces stand on the background colour, or on the picture's mean colour when one is shown.
Color UIManager::behindDigits() {
    ModelManager& m = model();
    Color bg = colorManager->colorAt(m.BgColorId, 1);
    bgImage = scene()->findComponent<BgImage>("BgImageWin");
    if (bgImage && m.BgImageId >= 0 && m.BgImageId < int(bgImage->tone.size())) bg = bgImage->tone[size_t(m.BgImageId)];
    const int face = m.ClockStyleId >= 0 && m.ClockStyleId <= 6 ? m.ClockStyleId : 0;
    if (face == 0 || face == 1)
        return m.TimeBgColorId == -1 ? bg : contrast::over(colorManager->colorAt(m.TimeBgColorId, 2), bg);
    if (face == 5 || face == 6)
        if (timeManager* t = faceOf(face == 5 ? HMWin1 : HMSWin2); t && !t->TimeBg.empty() && t->TimeBg.front())
            if (Image* panel = t->TimeBg.front()->get<Image>()) return contrast::over(panel->color(), bg);
    return bg;
}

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

// --- Faces and optional parts --------------------------------------------------------------------

void UIManager::ClockStyle() {
    int id = model().ClockStyleId;
    if (id < 0 || id > 6) {
        if (reportedStyle_ != id) {
            reportedStyle_ = id;
            services().log->error("clock face " + std::to_string(id) + " does not exist (0-6); showing face 0");
        }
        id = 0;
    }
    Node* faces[] = {HMSWin, HMWin, SimpleNumWin, SimpleClockWin, SimpleClock2Win, HMWin1, HMSWin2};
    for (int i = 0; i < 7; ++i) need(faces[i], "a clock face").setActive(i == id);
}

void UIManager::IsShowWeek() {
    const bool show = model().ShowWeek == 1;
    for (Node* f : flipFaces())
        if (timeManager* t = faceOf(f)) need(t->Week, "a face's Week").setActive(show);
}

void UIManager::IsShowDay() {
    const bool show = model().ShowDay == 1;
    for (Node* f : flipFaces())
        if (timeManager* t = faceOf(f)) need(t->Day, "a face's Day").setActive(show);
}

void UIManager::IsShowAlarm() { need(AlarmWin, "AlarmWin").setActive(model().ShowAlarm == 1); }

void UIManager::IsShow24HourMode() {
    for (Node* f : {HMSWin, HMWin})
        if (timeManager* t = faceOf(f)) t->IntTime();
}

void UIManager::IsShowAphorism() { need(AphorismWin, "AphorismWin").setActive(model().ShowAphorism == 1); }

void UIManager::IsShowCardLine() {
    const bool show = model().ShowCardLine == 1;
    for (Node* f : {HMWin, HMSWin})
        if (timeManager* t = faceOf(f))
            for (Node* line : t->CardLine) need(line, "a card line").setActive(show);
}

void UIManager::IsSecondMode() {
    const bool seconds = model().ShowSecondMode == 1;
    need(HMSWin, "HMSWin").setActive(seconds);
    need(HMWin, "HMWin").setActive(!seconds);
}

void UIManager::OpenAphorismWin() { need(AphorismWin, "AphorismWin").setActive(true); }
void UIManager::CloseAphorismWin() { need(AphorismWin, "AphorismWin").setActive(false); }
void UIManager::OpenTimeMilestoneWin() { openWindow(&UIManager::TimeMilestoneWin); }
void UIManager::CloseTimeMilestoneWin() { closeWindow(&UIManager::TimeMilestoneWin); }

// --- Window slides -------------------------------------------------------------------------------

void UIManager::PlayOpenWinMoveAnim(Node* win) {
    Node& w = need(win, "the window to open");
    services().log->info("PlayOpenWinMoveAnim");
    need(SafeMaskWin, "SafeMaskWin").setActive(true);
    _isLerping = true;
    _timeStartedLerping = scene()->time();
    _startPosition = {scene()->screenSize().x, 0};
    _endPosition = {0, 0};
    w.setOffsetMin(_startPosition);
    w.setActive(true);
    MovingWin = &w;
    opened(&w);
    scene()->requestFrame(0);
}

void UIManager::PlayCloseWinMoveAnim(Node* win) {
    Node& w = need(win, "the window to close");
    services().log->info("PlayCloseWinMoveAnim");
    need(SafeMaskWin, "SafeMaskWin").setActive(true);
    _isCloseWin = true;
    _isLerping = true;
    _timeStartedLerping = scene()->time();
    _startPosition = {0, 0};
    _endPosition = {scene()->screenSize().x, 0};
    MovingWin = &w;
    scene()->requestFrame(0);
}

void UIManager::WinMoveAnim() {
    if (!_isLerping) return;
    scene()->requestFrame(0);
    const float t = float((scene()->time() - _timeStartedLerping) / timeTakenDuringLerp);
    const float c = t < 0 ? 0 : (t > 1 ? 1 : t);
    const Vec2 offset{_startPosition.x + (_endPosition.x - _startPosition.x) * c,
                      _startPosition.y + (_endPosition.y - _startPosition.y) * c};
    if (MovingWin) {
        MovingWin->setOffsetMin(offset);
        MovingWin->setOffsetMax(offset);
    }
    if (t >= 1) {
        _isLerping = false;
        if (_isCloseWin) {
            if (MovingWin) MovingWin->setActive(false);
            _isCloseWin = false;
        }
        need(SafeMaskWin, "SafeMaskWin").setActive(false);
        // An Escape that came while the window moved closes the next one now.
        if (pendingEscapes_ > 0) {
            --pendingEscapes_;
            if (!closeTopmost()) pendingEscapes_ = 0;
        }
    }
}

bool UIManager::WinOpenCheck() {
    Log& log = *services().log;
    log.info("WinOpenCheck");
    bool any = false;
    for (Node* w : windows()) {
        if (w && w->activeSelf()) {
            log.info(w->name() + " activeSelf:1");
            any = true;
        }
    }
    log.info(any ? "有窗口开着" : "所有窗口都关着");
    return any;
}

// --- Opening, closing, Escape ---------------------------------------------------------------------

void UIManager::openWindow(Node* UIManager::*field) {
    Node* win = this->*field;
    const WindowInfo* info = infoOf(win);
    if (info && !info->slides) {
        need(win, info->name).setActive(true);
        opened(win);
    } else {
        PlayOpenWinMoveAnim(win);
    }
}

void UIManager::closeWindow(Node* UIManager::*field) {
    Node* win = this->*field;
    const WindowInfo* info = infoOf(win);
    if (info && !info->slides)
        need(win, info->name).setActive(false);
    else
        PlayCloseWinMoveAnim(win);
}

void UIManager::opened(Node* win) {
    // The newest window lies above the others, whatever its place in the table; the privacy
    // notice and its explanation stay above everything while they are shown.
    if (win) win->setAsLastSibling();
    for (Node* notice : {PrivacyWin, PrivacyInstructionWin})
        if (notice && notice->activeSelf()) notice->setAsLastSibling();
    std::erase(openOrder_, win);
    openOrder_.push_back(win);
    // An option window shown before marks the setting in use now, not the one of its last tap.
    if (OptionWindow* w = win ? win->get<OptionWindow>() : nullptr; w && w->hasStarted()) w->intUI();
}

Node* UIManager::topmostWindow() const {
    auto available = [&](Node* w) { return w && w->activeSelf() && !(_isLerping && _isCloseWin && MovingWin == w); };
    for (auto it = openOrder_.rbegin(); it != openOrder_.rend(); ++it)
        if (available(*it) && infoOf(*it)) return *it;
    // Shown some other way: the last open one in the table's order.
    const auto all = windows();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (available(*it)) return *it;
    return nullptr;
}

bool UIManager::closeTopmost() {
    const WindowInfo* info = infoOf(topmostWindow());
    if (!info || !info->close) return false;
    (this->*(info->close))();
    return true;
}

bool UIManager::onKey(Key k) {
    if (k == Key::Quit) {
        QuitApp();
        return true;
    }
    if (k != Key::Escape) return false;
    const WindowInfo* info = infoOf(topmostWindow());
    // A window without a close operation (the privacy notice) lets the key through.
    if (!info || !info->close) return false;
    if (_isLerping) {
        // Like a tap, the key waits for the moving window to stop; one Escape a window at most.
        int open = 0;
        for (Node* w : windows()) open += w && w->activeSelf();
        pendingEscapes_ = std::min(pendingEscapes_ + 1, open);
        return true;
    }
    (this->*(info->close))();
    return true;
}

void UIManager::OpenTreeWin() { openWindow(&UIManager::TreeWin); }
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
