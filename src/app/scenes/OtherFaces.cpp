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
    arranger->arrange = [=](const MainRegions& r) {
        // One row on every screen: the digits take the width the room has, up to most of its height.
        const RectF room = r.face;
        const float h = std::min(room.h * 0.8f, room.w * 0.98f / (2 * DigitBox + PointBox));
        row->setRect(room.x, room.y + (room.h - h) * 0.45f, room.w, h);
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
    arranger->arrange = [=](const MainRegions& r) {
        // The clock enlarges the dial on wide screens; the size set here is what it will be
        // drawn at divided by that scale, so the dial stays in the room the bottom parts leave.
        clock->AdaptationScreen();
        const float k = dial->scale().x > 0 ? dial->scale().x : 1.0f;
        const RectF room = r.face;
        const float shown = std::min(room.w * 0.9f, room.h);
        const float cx = room.x + room.w / 2, cy = room.y + room.h / 2;
        const float side = shown / k;
        dial->setRect(cx - side / 2, cy - side / 2, side, side);
    };
    return face;
}

}  // namespace grove
