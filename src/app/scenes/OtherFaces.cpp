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
        const RectF room = r.face;
        const float digitW = DigitBox, pointW = PointBox;  // of the digits' height
        // One row where the screen is wide enough; on a tall screen, the hours over the minutes
        // with the separator turned on its side between them, when that makes the digits larger.
        const float rowH = std::min(room.h * 0.8f, room.w * 0.98f / (2 * digitW + pointW));
        const float stackH = std::min(room.h * 0.9f / (2 + pointW), room.w * 0.92f / digitW);
        for (Node* n : {hour, point, min}) n->setAnchors(0.5f, 0, 0.5f, 0);
        if (stackH > rowH * 1.2f) {
            const float h = stackH, w = h * digitW, p = h * pointW;
            row->setRect(room.x, room.y + (room.h - (2 * h + p)) * 0.45f, room.w, 2 * h + p);
            hour->setOffsets(-w / 2, 0, w / 2, h);
            // The colon's box, turned a quarter about its middle, lies across the gap.
            point->setPivot(0.5f, 0.5f);
            point->setRotation(-90);
            point->setOffsets(-p / 2, h + p / 2 - h / 2, p / 2, h + p / 2 + h / 2);
            min->setOffsets(-w / 2, h + p, w / 2, 2 * h + p);
            t->Hour->setAlign(HAlign::Center, VAlign::Middle);
            t->Min->setAlign(HAlign::Center, VAlign::Middle);
        } else {
            const float h = rowH, w = h * digitW, p = h * pointW;
            row->setRect(room.x, room.y + (room.h - h) * 0.45f, room.w, h);
            hour->setOffsets(-p / 2 - w, 0, -p / 2, h);
            point->setRotation(0);
            point->setOffsets(-p / 2, -h * 0.04f, p / 2, h - h * 0.04f);
            min->setOffsets(p / 2, 0, p / 2 + w, h);
            t->Hour->setAlign(HAlign::Right, VAlign::Middle);
            t->Min->setAlign(HAlign::Left, VAlign::Middle);
        }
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
