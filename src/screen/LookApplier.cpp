/*
 * Copies the settings in the model onto the scene objects held by UIManager, one small step per
 * setting, with intUI() running the steps in a row. bind() has to come first, because the steps
 * use the face components it stores. The steps read the model anew each time, so one can be run
 * alone after its setting changes. A face without its component is passed over, while an object
 * fetched through need() throws when it is not assigned. RandomRefreshUI() goes the other way: it
 * writes drawn values into the model, then applies them through the same steps.
 */
#include "screen/LookApplier.hpp"

#include <stdexcept>
#include <string>

#include "appearance/BgImage.hpp"
#include "appearance/ColorManager.hpp"
#include "appearance/Contrast.hpp"
#include "engine/Image.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "faces/SimpleNumTime.hpp"
#include "faces/timeManager.hpp"
#include "screen/UIManager.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"
#include "screen/NeedNode.hpp"

namespace grove {

using uimanager::need;

namespace {
// Clock-face ids of the faces that carry components of their own.
enum Face { HMS = 0, HM = 1, SimpleNum = 2, HM1 = 5, HMS2 = 6 };
}  // namespace

ModelManager& LookApplier::model() { return ui_.model(); }

// A palette or picture object that is already set is kept and only a missing one is searched for.
// A face that is unassigned or has no timeManager leaves null in flip_, which the steps test for.
void LookApplier::bind() {
    Scene& scene = *ui_.scene();
    if (!ui_.colorManager) ui_.colorManager = scene.findComponent<ColorManager>("ColorManager");
    if (!ui_.bgImage) ui_.bgImage = scene.findComponent<BgImage>("BgImageWin");
    auto flip = [](Node* face) { return face ? face->get<timeManager>() : nullptr; };
    flip_[HMS] = flip(ui_.HMSWin);
    flip_[HM] = flip(ui_.HMWin);
    flip_[HM1] = flip(ui_.HMWin1);
    flip_[HMS2] = flip(ui_.HMSWin2);
    simpleNum_ = ui_.SimpleNumWin ? ui_.SimpleNumWin->get<SimpleNumTime>() : nullptr;
}

// A step that throws leaves those after it undone. IsSecondMode() is not among them, since it
// would switch HMSWin or HMWin on whatever face ClockStyle() had chosen.
void LookApplier::intUI() {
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
    need(ui_.SafeMaskWin, "SafeMaskWin").setActive(false);
    ui_.IntLanguage();
    ui_.IntStyleID();
}

// --- Fonts, colours and pictures -----------------------------------------------------------------

void LookApplier::SetFonts() {
    // Only faces 0 and 1 and the simple digital one take the font and its colour from the
    // settings; faces 5 and 6 are not touched.
    for (Face f : {HMS, HM})
        if (timeManager* t = flip_[f]) t->SetFonts();
    if (simpleNum_) simpleNum_->SetFonts();
}

void LookApplier::SetFontsColor() {
    for (Face f : {HMS, HM})
        if (timeManager* t = flip_[f]) t->SetFontsColor();
    if (simpleNum_) simpleNum_->SetFontsColor();
}

// The second argument of colorAt is 1 for the background here, 0 for the digits and 2 for the
// cards. A missing palette or image throws before anything is coloured.
void LookApplier::SetBgColor() {
    if (!ui_.colorManager) throw std::runtime_error("UIManager: no palette (object \"ColorManager\")");
    Image* bg = need(ui_.BgWin, "BgWin").get<Image>();
    if (!bg) throw std::runtime_error("UIManager: BgWin has no image");
    bg->setColor(ui_.colorManager->colorAt(model().BgColorId, 1));
}

void LookApplier::SetBgImage() {
    if (!ui_.bgImage) throw std::runtime_error("UIManager: no background pictures (object \"BgImageWin\")");
    ui_.bgImage->ShowBgImage();
}

void LookApplier::SetTimeBgColor() {
    // Besides colouring the background, this call throws when there is no palette, so the use of
    // colorManager below needs no check of its own.
    SetBgColor();
    const int id = model().TimeBgColorId;
    // -1: the panels stay in place but all but invisible.
    const Color c = id == -1 ? Color{0, 0, 0, 1.0f / 255.0f} : ui_.colorManager->colorAt(id, 2);
    for (Face f : {HM, HMS})
        if (timeManager* t = flip_[f])
            for (Node* panel : t->TimeBg)
                if (Image* im = panel ? panel->get<Image>() : nullptr) im->setColor(c);
}

// --- The random look -----------------------------------------------------------------------------

// The digits of the drawn look must stand out from what is behind them: its three colours are
// drawn again while their contrast is under 3:1 (nearly always within a handful of draws). The
// face, the switches, the font and the picture stay as first drawn.
void LookApplier::RandomRefreshUI() {
    // The drawn values go straight into the model, so behindDigits() judges the new look before
    // any of it is on the screen.
    ModelManager& m = model();
    Random& r = *ui_.services().random;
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
    const ColorManager* palette = ui_.colorManager;
    // The limit of 500 ends the loop even if the palette offers no readable pair; the last draw is
    // then used as it is. Without a palette the check is skipped, as behindDigits() would
    // dereference it.
    for (int draw = 0; palette && draw < 500; ++draw) {
        if (contrast::ratio(palette->colorAt(m.FontColorId, 0), behindDigits()) >= MinContrast) break;
        m.FontColorId = r.range(0, 25);
        m.BgColorId = r.range(0, 25);
        m.TimeBgColorId = r.range(0, 25);
    }
    ui_.IntStyleID();
    intUI();
    // Reached only when intUI() returns. If a step throws, the model keeps the drawn look but
    // SetData() is not called for it.
    ui_.data().SetData();
    ui_.RandomRefreshUICountShowAd();
}

// Faces 0 and 1 wear the card colour of the settings; faces 5 and 6 keep their own cards; the
// other faces stand on the background colour, or on the picture's mean colour when one is shown.
Color LookApplier::behindDigits() {
    // Needs ui_.colorManager to be set, which the caller's loop condition ensures.
    const ModelManager& m = model();
    const ColorManager& palette = *ui_.colorManager;
    Color bg = palette.colorAt(m.BgColorId, 1);
    // An id of -1, or one past the end of the tones, leaves the background colour.
    if (const BgImage* pictures = ui_.bgImage; pictures && m.BgImageId >= 0 && m.BgImageId < int(pictures->tone.size()))
        bg = pictures->tone[size_t(m.BgImageId)];
    // Falls back to face 0 just as ClockStyle() does, so the contrast is judged for the face that
    // will be shown.
    const int face = m.ClockStyleId >= 0 && m.ClockStyleId <= 6 ? m.ClockStyleId : 0;
    if (face == HMS || face == HM)
        return m.TimeBgColorId == -1 ? bg : contrast::over(palette.colorAt(m.TimeBgColorId, 2), bg);
    // The first panel stands for the whole face. If the component, panel or image is missing, the
    // backdrop without a card is returned.
    if (face == HM1 || face == HMS2)
        if (timeManager* t = flip_[size_t(face)]; t && !t->TimeBg.empty() && t->TimeBg.front())
            if (Image* panel = t->TimeBg.front()->get<Image>()) return contrast::over(panel->color(), bg);
    return bg;
}

// --- Faces and optional parts --------------------------------------------------------------------

void LookApplier::ClockStyle() {
    int id = model().ClockStyleId;
    if (id < 0 || id > 6) {
        // reportedStyle_ starts at 0, a valid face, so the first bad id is always logged. A run of
        // 9, 3, 9 logs once, because valid ids do not reset it; 9, 8, 9 logs three times.
        if (reportedStyle_ != id) {
            reportedStyle_ = id;
            ui_.services().log->error("clock face " + std::to_string(id) + " does not exist (0-6); showing face 0");
        }
        id = 0;
    }
    // The order is that of the clock-face ids, so the index is the id. All seven must be assigned,
    // even those that stay hidden, or need() throws.
    Node* faces[] = {ui_.HMSWin, ui_.HMWin, ui_.SimpleNumWin, ui_.SimpleClockWin, ui_.SimpleClock2Win, ui_.HMWin1, ui_.HMSWin2};
    for (int i = 0; i < 7; ++i) need(faces[i], "a clock face").setActive(i == id);
}

void LookApplier::IsShowWeek() {
    const bool show = model().ShowWeek == 1;
    // Faces 2, 3 and 4 have no entry in flip_ and are left alone. A face that has the component
    // must also have its Week object, or this throws.
    for (Face f : {HM, HMS, HM1, HMS2})
        if (timeManager* t = flip_[f]) need(t->Week, "a face's Week").setActive(show);
}

void LookApplier::IsShowDay() {
    const bool show = model().ShowDay == 1;
    for (Face f : {HM, HMS, HM1, HMS2})
        if (timeManager* t = flip_[f]) need(t->Day, "a face's Day").setActive(show);
}

void LookApplier::IsShowAlarm() { need(ui_.AlarmWin, "AlarmWin").setActive(model().ShowAlarm == 1); }

void LookApplier::IsShow24HourMode() {
    // Only faces 0 and 1 are told of a change between 12 and 24 hours here; the simple digital
    // face gets no call.
    for (Face f : {HMS, HM})
        if (timeManager* t = flip_[f]) t->IntTime();
}

void LookApplier::IsShowAphorism() { need(ui_.AphorismWin, "AphorismWin").setActive(model().ShowAphorism == 1); }

void LookApplier::IsShowCardLine() {
    const bool show = model().ShowCardLine == 1;
    // A null card line throws, unlike a null panel in SetTimeBgColor(), which is skipped.
    for (Face f : {HM, HMS})
        if (timeManager* t = flip_[f])
            for (Node* line : t->CardLine) need(line, "a card line").setActive(show);
}

// Always shows exactly one of faces 0 and 1 without looking at ClockStyleId, so run while another
// face is chosen it puts a second one on the screen.
void LookApplier::IsSecondMode() {
    const bool seconds = model().ShowSecondMode == 1;
    need(ui_.HMSWin, "HMSWin").setActive(seconds);
    need(ui_.HMWin, "HMWin").setActive(!seconds);
}

}  // namespace grove
