#include "app/scenes/OtherFaces.hpp"

#include <algorithm>

#include "app/scenes/FaceArranger.hpp"
#include "app/scenes/Look.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "faces/Clock.hpp"
#include "faces/SimpleNumTime.hpp"

namespace grove {

namespace {
constexpr float DigitBox = 1.1f, PointBox = 0.36f;  // widths, of the row's height

// Sized so the widest two digits fit a digit box in every font; the colon, in its narrower
// box, takes the same size as the digits.
Label* digits(Node* parent, const std::string& name, const std::string& text, HAlign align) {
    Node* n = parent->createChild(name);
    auto* l = n->add<Label>(text);
    l->setFont(look::DigitFont);
    std::vector<std::string> values;
    for (int i = 0; i < 60; ++i) values.push_back(std::string{char('0' + i / 10), char('0' + i % 10)});
    l->setFit(values, text == ":" ? 0.92f * DigitBox / PointBox : 0.92f, 0.74f);
    l->setAlign(align, VAlign::Middle);
    l->setColor(look::Ink);
    return l;
}
}  // namespace

Node* buildSimpleNumFace(Node* parent, const std::string& name) {
    Node* face = parent->createChild(name);
    face->fill();
    auto* t = face->add<SimpleNumTime>();
    Node* row = face->createChild("Digits");
    t->Hour = digits(row, "Hour", "00", HAlign::Right);
    t->Point = digits(row, "Point", ":", HAlign::Center);
    t->Min = digits(row, "Min", "00", HAlign::Left);
    auto* arranger = face->add<FaceArranger>();
    Node* hour = t->Hour->node();
    Node* point = t->Point->node();
    Node* min = t->Min->node();
    arranger->arrange = [=](Vec2 s) {
        // One row on every screen: the digits take the width they can, up to half the height.
        const float h = std::min(s.y * 0.42f, s.x * 0.34f);
        row->setRect(0, s.y * 0.44f - h / 2, s.x, h);
        const float digitW = h * DigitBox, pointW = h * PointBox;
        hour->setAnchors(0.5f, 0, 0.5f, 1);
        hour->setOffsets(-pointW / 2 - digitW, 0, -pointW / 2, 0);
        point->setAnchors(0.5f, 0, 0.5f, 1);
        point->setOffsets(-pointW / 2, -h * 0.04f, pointW / 2, -h * 0.04f);
        min->setAnchors(0.5f, 0, 0.5f, 1);
        min->setOffsets(pointW / 2, 0, pointW / 2 + digitW, 0);
    };
    return face;
}

Node* buildAnalogFace(Node* parent, const std::string& name, int design) {
    Node* face = parent->createChild(name);
    face->fill();
    Node* dial = face->createChild("Dial");
    auto* clock = dial->add<Clock>();
    const std::string n = std::to_string(design);
    Node* plate = dial->createChild("Plate");
    plate->fill();
    plate->add<Image>("pictures/dial" + n + ".svg");
    // Each hand is a narrow strip of the dial's square, turning about the dial's centre.
    auto hand = [&](const char* nodeName, const std::string& picture) {
        Node* h = dial->createChild(nodeName);
        h->setAnchors(0.44f, 0, 0.56f, 1);
        h->setPivot(0.5f, 0.5f);
        h->add<Image>(picture);
        return h;
    };
    clock->HourHand = hand("HourHand", "pictures/hour" + n + ".svg");
    clock->MinHand = hand("MinHand", "pictures/minute" + n + ".svg");
    clock->SecondHand = hand("SecondHand", "pictures/second" + n + ".svg");
    auto* arranger = face->add<FaceArranger>();
    arranger->arrange = [=](Vec2 s) {
        // The clock enlarges the dial on wide screens; the size set here is what it will be
        // drawn at divided by that scale, so the dial stays on the screen and above the button bar.
        clock->AdaptationScreen();
        const float k = dial->scale().x > 0 ? dial->scale().x : 1.0f;
        const float margin = std::max(8.0f, std::min(s.x, s.y) * 0.04f);
        const float bottom = s.y - std::max(look::ButtonBarBand + 8, s.y * 0.16f);
        const float shown = std::min({s.x * 0.84f, s.y * 0.75f, bottom - margin});
        const float cy = std::clamp(s.y * 0.46f, margin + shown / 2, bottom - shown / 2);
        const float side = shown / k;
        dial->setRect(s.x / 2 - side / 2, cy - side / 2, side, side);
    };
    return face;
}

}  // namespace grove
