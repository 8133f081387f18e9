/*
 * Builds a face with its normal builder, disables its controller and writes a fixed time into its
 * labels or hands. The layout function is then moved from the face's own arranger to FitFace on
 * the holder, which runs it once for a fixed screen and afterwards only rescales the holder as the
 * parent changes size. The face must exist before its arrangement can be taken, so that step comes
 * last.
 */
#include "app/scenes/FacePicture.hpp"

#include <algorithm>
#include <functional>
#include <string>

#include "app/scenes/FaceArranger.hpp"
#include "app/scenes/FlipFaces.hpp"
#include "app/scenes/MainRegions.hpp"
#include "app/scenes/OtherFaces.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "faces/Clock.hpp"
#include "faces/SimpleNumTime.hpp"
#include "faces/timeManager.hpp"

namespace grove {

namespace {

// The screen the picture's face is laid out for.
constexpr Vec2 Screen{1600, 900};

// Keeps the face's room scaled into the picture's rectangle, centred; lays the face out once,
// when it is first shown.
class FitFace : public Component {
public:
    std::function<void(const MainRegions&)> arrange;

    void awake() override {
        const MainRegions r = mainRegions(Screen, false, false);
        room_ = r.face;
        if (arrange) arrange(r);
        fit();
    }
    void update() override { fit(); }

private:
    void fit() {
        const Vec2 p = node()->parent()->size();
        // An unchanged parent costs nothing per frame, and an empty room is rejected before it can
        // be a divisor below.
        if (p == last_ || room_.w <= 0 || room_.h <= 0) return;
        last_ = p;
        // The tighter side decides: a 1600 by 800 room in a 400 by 300 parent gives 0.25 and
        // 0.375, so s is 0.25 * 0.92 = 0.23.
        const float s = std::min(p.x / room_.w, p.y / room_.h) * 0.92f;
        node()->setPivot(0, 0);
        node()->setScale(s, s);
        // The size stays that of the unscaled Screen, as the face was arranged in those
        // coordinates. Subtracting the scaled centre of the room, not of the screen, centres the
        // visible part.
        node()->setRect(p.x / 2 - s * (room_.x + room_.w / 2), p.y / 2 - s * (room_.y + room_.h / 2), Screen.x, Screen.y);
    }
    RectF room_;
    Vec2 last_{-1, -1};
};

// The arrangement of the face's own arranger, taken from it so the picture is laid out for its
// own screen, not the one the app is on.
std::function<void(const MainRegions&)> takeArrangement(Node* face) {
    auto* a = face->get<FaceArranger>();
    if (!a) return {};
    std::function<void(const MainRegions&)> f = std::move(a->arrange);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly; the
    // arranger's check returns early when it is empty.
    a->arrange = nullptr;
    a->setEnabled(false);
    return f;
}

}  // namespace

FacePicture buildFacePicture(Node* parent, int id) {
    FacePicture out;
    Node* holder = parent->createChild("FacePicture");
    out.node = holder;
    auto* fit = holder->add<FitFace>();
    // Ids 0, 1, 5 and 6 are flip faces, 0 and 6 with seconds; 2 is the plain number face, and any
    // other id ends in the analog branch.
    const bool flip = id == 0 || id == 1 || id == 5 || id == 6;
    if (flip) {
        const bool seconds = id == 0 || id == 6;
        out.face = buildFlipFace(holder, "Face", id >= 5 ? FlipDesign::Slate : FlipDesign::Classic, seconds);
        auto* tm = out.face->get<timeManager>();
        tm->setEnabled(false);
        // The order matters: four labels per card, hours, minutes, then the two seconds digits, so
        // i / 4 picks the value. Label 5 gets values[1], "41".
        out.digits = {tm->HourUpUpText,    tm->HourUpDownText,    tm->HourDownUpText,    tm->HourDownDownText,
                      tm->MinuteUpUpText,  tm->MinuteUpDownText,  tm->MinuteDownUpText,  tm->MinuteDownDownText,
                      tm->SecondUpUpText,  tm->SecondUpDownText,  tm->SecondDownUpText,  tm->SecondDownDownText,
                      tm->SecondUpUpText2, tm->SecondUpDownText2, tm->SecondDownUpText2, tm->SecondDownDownText2};
        const char* values[] = {"09", "41", "2", "7"};
        for (size_t i = 0; i < out.digits.size(); ++i) out.digits[i]->setText(values[i / 4]);
        if (id <= 1)
            for (Node* n : tm->TimeBg) out.panels.push_back(n->get<Image>());
    } else if (id == 2) {
        out.face = buildSimpleNumFace(holder, "Face");
        auto* t = out.face->get<SimpleNumTime>();
        t->setEnabled(false);
        t->Hour->setText("09");
        t->Min->setText("41");
        out.digits = {t->Hour, t->Point, t->Min};
    } else {
        out.face = buildAnalogFace(holder, "Face", id == 3 ? 1 : 2);
        auto* clock = out.face->find("Dial")->get<Clock>();
        clock->setEnabled(false);
        // 30 degrees per hour and 6 per minute or second, negated: the hands turn by -290.5,
        // -248.7 and -162. The hour hand leaves out the seconds.
        clock->HourHand->setRotation(-(9 + 41 / 60.0f) * 30);
        clock->MinHand->setRotation(-(41 + 27 / 60.0f) * 6);
        clock->SecondHand->setRotation(-27 * 6);
    }
    fit->arrange = takeArrangement(out.face);
    return out;
}

}  // namespace grove
