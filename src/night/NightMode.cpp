#include "night/NightMode.hpp"

#include <algorithm>
#include <cmath>

#include "appearance/ColorManager.hpp"
#include "appearance/Contrast.hpp"
#include "faces/SimpleNumTime.hpp"
#include "faces/timeManager.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "platform/Services.hpp"
#include "settings/ModelManager.hpp"
#include "ui/MainScreen.hpp"

namespace grove {

namespace {
constexpr float TapSlop = 24;  // pixels a tap may move and still be a tap
}

void NightMode::start() {
    setAnimates();
    screen_ = scene()->findComponent<MainScreen>("UIManager");
    model_ = scene()->findComponent<ModelManager>("ModelManager");
    colors_ = scene()->findComponent<ColorManager>("ColorManager");
    settings = NightSettings::load(*services().prefs, *services().log);
    evaluate();
    // Inside the night at start: dark from the first frame, with no fade up from day.
    level_ = target_;
    applyLevel();
}

int NightMode::minuteNow() const {
    // Local wall-clock minutes, read afresh at every check: a set clock, midnight and a change
    // of summer time all move the schedule with the clock.
    const DateTime now = services().clock->now();
    return now.hour() * 60 + now.minute();
}

bool NightMode::isWoken() const { return scene() && scene()->time() < wakeUntil_; }

void NightMode::evaluate() {
    const bool scheduled = settings.nightAt(minuteNow());
    // The N key's turn lasts until the schedule itself turns.
    if (turned_ && scheduled != turnedFrom_) turned_ = false;
    const bool night = turned_ ? turnedTo_ : scheduled;
    if (night != night_) {
        night_ = night;
        services().log->info(night ? "Night begins" : "Night ends");
        if (!night) wakeUntil_ = -1;
    }
    // A window opened during a wake keeps the face lit until it closes.
    if (isWoken() && screen_ && screen_->topmostWindow()) wakeUntil_ = scene()->time() + WakeSeconds;
    target_ = night_ && !isWoken() ? 1.0 : 0.0;
    if (isWoken()) scene()->requestFrame(wakeUntil_ - scene()->time());
    // Extras leave when the dimming begins and come back as soon as day (or a wake) does.
    hideExtras(night_ && !isWoken() && settings.NightHideExtras == 1);
    warmDigits(night_ && !isWoken() && settings.NightWarm == 1);
}

void NightMode::warmDigits(bool warm) {
    if (!warm && !warm_) return;
    for (Node* f : Faces) {
        if (!f) continue;
        timeManager* t = f->get<timeManager>();
        SimpleNumTime* s = f->get<SimpleNumTime>();
        if (!warm) {
            // Back to the day's digit colour, as each face sets it.
            if (t) t->SetFontsColor();
            if (s) s->SetFontsColor();
            continue;
        }
        // Again every frame: a refresh of the look may have set the day's colour.
        if (t)
            for (Label* l : {t->HourUpUpText, t->HourUpDownText, t->HourDownUpText, t->HourDownDownText,
                             t->MinuteUpUpText, t->MinuteUpDownText, t->MinuteDownUpText, t->MinuteDownDownText,
                             t->SecondUpUpText, t->SecondUpDownText, t->SecondDownUpText, t->SecondDownDownText,
                             t->SecondUpUpText2, t->SecondUpDownText2, t->SecondDownUpText2, t->SecondDownDownText2})
                if (l && l->color() != Warm) l->setColor(Warm);
        if (s)
            for (Label* l : {s->Hour, s->Min, s->Point})
                if (l && l->color() != Warm) l->setColor(Warm);
    }
    warm_ = warm;
}

void NightMode::update() { evaluate(); }

void NightMode::hideExtras(bool hide) {
    Node* always[] = {Pictures, ButtonBar, AlarmWin, AphorismWin};
    if (hide) {
        // Re-hidden every frame: a refresh of the main screen may have shown one again.
        for (Node* n : always)
            if (n && n->activeSelf()) n->setActive(false);
        extrasHidden_ = true;
        return;
    }
    if (!extrasHidden_) return;
    extrasHidden_ = false;
    // Back as the day's settings say.
    if (Pictures) Pictures->setActive(true);
    if (ButtonBar) ButtonBar->setActive(true);
    if (AlarmWin) AlarmWin->setActive(!model_ || model_->ShowAlarm == 1);
    if (AphorismWin) AphorismWin->setActive(!model_ || model_->ShowAphorism == 1);
}

bool NightMode::takesRoom(const Node* area) const {
    if (!area) return false;
    if (extrasHidden_) {
        // Hidden for the night: shown as the day's settings say.
        if (area == AlarmWin) return !model_ || model_->ShowAlarm == 1;
        if (area == AphorismWin) return !model_ || model_->ShowAphorism == 1;
    }
    return area->activeSelf();
}

float NightMode::dimAlphaFor(Color digit, Color card, float wanted) {
    auto ratioAt = [&](float a) {
        const Color black{0, 0, 0, a};
        return contrast::ratio(contrast::over(black, digit), contrast::over(black, card));
    };
    const float floor = std::min(3.0f, ratioAt(0)) - 0.001f;
    if (ratioAt(wanted) >= floor) return wanted;
    float lo = 0, hi = wanted;  // the contrast falls as the layer darkens
    for (int i = 0; i < 24; ++i) {
        const float mid = (lo + hi) / 2;
        (ratioAt(mid) >= floor ? lo : hi) = mid;
    }
    return lo;
}

float NightMode::nightAlpha() const {
    const float wanted = 1.0f - float(settings.NightBrightness) / 100.0f;
    if (!model_ || !colors_) return wanted;
    const auto& c = colors_->mycolor;
    auto at = [&](int i) { return i >= 0 && i < int(c.size()) ? c[size_t(i)] : Color{}; };
    const int face = model_->ClockStyleId;
    if (face == 3 || face == 4) return wanted;  // the dials have hands, not digits
    const Color digit = settings.NightWarm == 1 ? Warm : at(model_->FontColorId);
    // The flip faces' digits stand on their cards; the digital face's on the background.
    const bool cards = face != 2 && model_->TimeBgColorId >= 0;
    const Color behind = cards ? contrast::over(at(model_->TimeBgColorId), at(model_->BgColorId)) : at(model_->BgColorId);
    return dimAlphaFor(digit, behind, wanted);
}

void NightMode::applyLevel() {
    if (!DimLayer) return;
    const bool show = level_ > 0;
    if (show) {
        auto* im = DimLayer->get<Image>();
        if (im) im->setColor(Color{0, 0, 0, float(level_) * nightAlpha()});
    }
    if (DimLayer->activeSelf() != show) DimLayer->setActive(show);
}

bool NightMode::advanceAnimation(double dt) {
    if (level_ == target_) return false;
    const double step = dt / FadeSeconds;
    level_ = target_ > level_ ? std::min(target_, level_ + step) : std::max(target_, level_ - step);
    applyLevel();
    return level_ != target_;
}

void NightMode::wake() {
    if (!night_) return;
    wakeUntil_ = scene()->time() + WakeSeconds;
    services().log->info("Night wake");
    // Lit at once; the dimming afterwards fades.
    level_ = 0;
    target_ = 0;
    applyLevel();
    hideExtras(false);
    scene()->requestFrame(WakeSeconds);
}

void NightMode::onGUI(const PointerEvent& e) {
    if (!night_) return;
    switch (e.type) {
        case PointerEvent::Type::Press:
            pressed_ = true;
            pressAt_ = e.position;
            break;
        case PointerEvent::Type::Drag:
            if (pressed_ && std::hypot(e.position.x - pressAt_.x, e.position.y - pressAt_.y) > TapSlop) pressed_ = false;
            break;
        case PointerEvent::Type::Release:
            if (pressed_ && (!screen_ || !screen_->topmostWindow())) wake();
            pressed_ = false;
            break;
    }
}

void NightMode::toggleNow() {
    const bool scheduled = settings.nightAt(minuteNow());
    if (settings.NightMode == NightSettings::Scheduled) {
        if (turned_) {
            turned_ = false;
        } else {
            turned_ = true;
            turnedFrom_ = scheduled;
            turnedTo_ = !scheduled;
        }
    } else {
        settings.NightMode = night_ ? NightSettings::Off : NightSettings::On;
        settings.save(*services().prefs);
    }
    wakeUntil_ = -1;
    evaluate();
}

bool NightMode::onKey(Key k) {
    if (k != Key::N || scene()->focus()) return false;
    toggleNow();
    return true;
}

void NightMode::settingsChanged() {
    settings.save(*services().prefs);
    turned_ = false;
    evaluate();
    if (level_ > 0) applyLevel();  // a new brightness shows at once
}

}  // namespace grove
