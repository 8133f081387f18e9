#include "app/scenes/FlipFaces.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/scenes/FaceArranger.hpp"
#include "app/scenes/Look.hpp"
#include "engine/AnimationPlayer.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "faces/timeManager.hpp"

namespace grove {

namespace {

constexpr float DigitHeight = 0.70f;  // of the card's height
constexpr float ShadeMax = 0.55f;

struct Card {
    Node* node = nullptr;
    Label* upUp = nullptr;      // Up card (value before the flip), upper half: the falling flap
    Label* upDown = nullptr;    // Up card, lower half: static until covered
    Label* downUp = nullptr;    // Down card (value after), upper half: static, revealed by the fall
    Label* downDown = nullptr;  // Down card, lower half: the flap that unfolds
    std::vector<Image*> panels;
    std::vector<Image*> shades;
    Node* hinge = nullptr;
};

struct DesignLook {
    Color panel, digit, hinge, frame;
    bool outline;
    float radius;       // of the card width
    float hingeWidth;   // of the card height
};

DesignLook lookOf(FlipDesign d) {
    if (d == FlipDesign::Classic) return {look::Card, look::Ink, look::Hinge, look::Card, false, 0.085f, 0.012f};
    return {Color::rgb(30, 32, 37), look::Ink, look::Amber, look::Frame, true, 0.03f, 0.006f};
}

// One half of a card: a clipping node holding a full-card panel and label, offset so that only
// its own half shows. `upper` halves hang from the hinge at their bottom edge, lower ones at their top.
Node* half(Node* card, const std::string& name, bool upper, const std::string& labelName, Label*& label,
           Card& out, const DesignLook& lk, bool shade) {
    Node* h = card->createChild(name);
    if (upper) {
        h->setAnchors(0, 0, 1, 0.5f);
        h->setPivot(0.5f, 1);
    } else {
        h->setAnchors(0, 0.5f, 1, 1);
        h->setPivot(0.5f, 0);
    }
    h->setClipChildren(true);
    Node* panel = h->createChild("Panel");
    if (upper)
        panel->setAnchors(0, 0, 1, 2);
    else
        panel->setAnchors(0, -1, 1, 1);
    out.panels.push_back(panel->add<Image>(lk.panel));
    Node* text = h->createChild(labelName);
    text->setAnchors(panel->anchorMin().x, panel->anchorMin().y, panel->anchorMax().x, panel->anchorMax().y);
    label = text->add<Label>("00");
    label->setFont(look::DigitFont);
    label->setHeightFraction(DigitHeight);
    label->setColor(lk.digit);
    if (shade) {
        // Shaped like the panel, so a shaded half keeps its rounded corners.
        Node* s = h->createChild("Shade");
        s->setAnchors(panel->anchorMin().x, panel->anchorMin().y, panel->anchorMax().x, panel->anchorMax().y);
        out.shades.push_back(s->add<Image>(Color{0, 0, 0, 0}));
    }
    return h;
}

Card buildCard(Node* parent, const std::string& name, const std::string& prefix, const std::string& suffix,
               const DesignLook& lk) {
    Card c;
    c.node = parent->createChild(name);
    if (lk.outline) {
        Node* frame = c.node->createChild("Frame");
        frame->fill(-3);
        frame->add<Image>(lk.frame);
    }
    half(c.node, "StaticUp", true, prefix + "DownUpText" + suffix, c.downUp, c, lk, false);
    half(c.node, "StaticDown", false, prefix + "UpDownText" + suffix, c.upDown, c, lk, true);
    half(c.node, "FlapUp", true, prefix + "UpUpText" + suffix, c.upUp, c, lk, true);
    half(c.node, "FlapDown", false, prefix + "DownDownText" + suffix, c.downDown, c, lk, true);
    c.hinge = c.node->createChild("CardLine");
    c.hinge->setAnchors(0, 0.5f, 1, 0.5f);
    c.hinge->add<Image>(lk.hinge);
    return c;
}

// The fold: the old upper half falls to the hinge, darkening, then the new lower half swings
// down from the hinge, brightening. `cards` are the child paths of the cards under the player.
AnimClip flipClip(const std::vector<std::string>& cards, float length) {
    const float mid = length * 0.5f;
    AnimClip clip;
    clip.name = "flip";
    clip.length = length;
    for (const std::string& c : cards) {
        const std::string p = c.empty() ? "" : c + "/";
        clip.tracks.push_back({p + "FlapUp", AnimProperty::ScaleY, {{0, 1}, {mid, 0, Keyframe::Ease::In}}});
        clip.tracks.push_back({p + "FlapUp/Shade", AnimProperty::Alpha, {{0, 0}, {mid, ShadeMax, Keyframe::Ease::In}}});
        clip.tracks.push_back({p + "FlapDown", AnimProperty::ScaleY, {{0, 0}, {mid, 0}, {length, 1, Keyframe::Ease::Out}}});
        clip.tracks.push_back({p + "FlapDown/Shade", AnimProperty::Alpha,
                               {{0, ShadeMax}, {mid, ShadeMax}, {length, 0, Keyframe::Ease::Out}}});
        clip.tracks.push_back({p + "StaticDown/Shade", AnimProperty::Alpha,
                               {{0, 0}, {mid, 0.35f, Keyframe::Ease::In}, {length, 0, Keyframe::Ease::Out}}});
    }
    return clip;
}

Label* caption(Node* parent, const std::string& name, const std::string& text, HAlign h, Color c) {
    Node* n = parent->createChild(name);
    n->fill();
    auto* l = n->add<Label>(text);
    l->setFont(look::CaptionFont);
    l->setHeightFraction(0.8f);
    l->setAlign(h, VAlign::Middle);
    l->setColor(c);
    return l;
}

}  // namespace

Node* buildFlipFace(Node* parent, const std::string& name, FlipDesign design, bool withSeconds) {
    const DesignLook lk = lookOf(design);
    Node* face = parent->createChild(name);
    face->fill();
    auto* tm = face->add<timeManager>();

    Node* cards = face->createChild("Cards");
    Card hour = buildCard(cards, "HourCard", "Hour", "", lk);
    Card minute = buildCard(cards, "MinuteCard", "Minute", "", lk);
    Node* seconds = cards->createChild("Seconds");
    seconds->setAnchors(0, 0, 0, 0);
    Card tens = buildCard(seconds, "SecondCard", "Second", "", lk);
    Card ones = buildCard(seconds, "SecondCard2", "Second", "2", lk);
    seconds->setActive(withSeconds);

    auto* hourAnim = hour.node->add<AnimationPlayer>();
    hourAnim->addClip(flipClip({""}, 0.6f));
    auto* minuteAnim = minute.node->add<AnimationPlayer>();
    minuteAnim->addClip(flipClip({""}, 0.6f));
    auto* secondAnim = seconds->add<AnimationPlayer>();
    secondAnim->addClip(flipClip({"SecondCard", "SecondCard2"}, 0.5f));

    // The date line.
    Node* line = face->createChild("DateLine");
    Node* week = line->createChild("Week");
    Label* weekText = caption(week, "WeekText", "", design == FlipDesign::Classic ? HAlign::Right : HAlign::Left,
                              design == FlipDesign::Classic ? look::InkDim : look::Amber);
    Node* day = line->createChild("Day");
    Label* dayText = caption(day, "DayText", "", HAlign::Left, look::InkDim);
    Node* ampmObject = (design == FlipDesign::Classic ? hour.node : line)->createChild("AMPMObject");
    Label* ampm = caption(ampmObject, "AMPM", "", design == FlipDesign::Classic ? HAlign::Left : HAlign::Right,
                          design == FlipDesign::Classic ? look::InkDim : look::Amber);

    tm->HourUpUpText = hour.upUp;
    tm->HourUpDownText = hour.upDown;
    tm->HourDownUpText = hour.downUp;
    tm->HourDownDownText = hour.downDown;
    tm->MinuteUpUpText = minute.upUp;
    tm->MinuteUpDownText = minute.upDown;
    tm->MinuteDownUpText = minute.downUp;
    tm->MinuteDownDownText = minute.downDown;
    tm->SecondUpUpText = tens.upUp;
    tm->SecondUpDownText = tens.upDown;
    tm->SecondDownUpText = tens.downUp;
    tm->SecondDownDownText = tens.downDown;
    tm->SecondUpUpText2 = ones.upUp;
    tm->SecondUpDownText2 = ones.upDown;
    tm->SecondDownUpText2 = ones.downUp;
    tm->SecondDownDownText2 = ones.downDown;
    tm->WeekText = weekText;
    tm->Week = week;
    tm->DayText = dayText;
    tm->Day = day;
    tm->HourChangeAnim = hourAnim;
    tm->MinuteChangeAnim = minuteAnim;
    tm->SecondChangeAnim = secondAnim;
    tm->AMPM = ampm;
    tm->AMPMObject = ampmObject;
    for (Card* c : {&hour, &minute, &tens, &ones}) {
        tm->CardLine.push_back(c->hinge);
        for (Image* p : c->panels) tm->TimeBg.push_back(p->node());
    }

    // Placement, for the screen the face is on.
    std::vector<Image*> panels;
    for (Card* c : {&hour, &minute, &tens, &ones}) {
        panels.insert(panels.end(), c->panels.begin(), c->panels.end());
        panels.insert(panels.end(), c->shades.begin(), c->shades.end());
    }
    std::vector<Node*> hinges{hour.hinge, minute.hinge, tens.hinge, ones.hinge};
    auto* arranger = face->add<FaceArranger>();
    const Card hourCard = hour, minuteCard = minute, tensCard = tens, onesCard = ones;
    arranger->arrange = [=](Vec2 s) {
        const bool wide = s.x >= s.y;
        const float aspect = 0.86f;  // card width : height for two digits
        const bool classic = design == FlipDesign::Classic;
        // Seconds cards: single digits, half as wide; the Slate design also makes them smaller.
        const float secScale = classic ? (wide ? 1.0f : 0.62f) : 0.56f;
        float cw, ch, gap;
        if (wide) {
            const float units = withSeconds ? (classic ? 3.04f : 2.62f) : 2.0f;
            const float gaps = withSeconds ? 2.0f : 1.0f;
            cw = std::min(s.x * 0.86f / (units + gaps * 0.08f), s.y * (classic ? 0.56f : 0.52f) * aspect);
            ch = cw / aspect;
            gap = cw * 0.08f;
        } else {
            const float rows = withSeconds ? 2.56f : 2.0f;
            ch = std::min(s.y * 0.7f / (rows + 0.16f), s.x * 0.74f / aspect);
            cw = ch * aspect;
            gap = ch * 0.08f;
        }
        const float secW = cw * 0.5f * secScale, secH = ch * secScale, secGap = cw * 0.04f;
        const float secBlockW = secW * 2 + secGap;
        float x0, y0;
        if (wide) {
            const float total = cw * 2 + gap + (withSeconds ? gap + secBlockW : 0);
            x0 = (s.x - total) / 2;
            y0 = s.y * 0.44f - ch / 2;
            hourCard.node->setRect(x0, y0, cw, ch);
            minuteCard.node->setRect(x0 + cw + gap, y0, cw, ch);
            const float sx = x0 + 2 * cw + 2 * gap, sy = classic ? y0 : y0 + ch - secH;
            tensCard.node->parent()->setRect(sx, sy, secBlockW, secH);
        } else {
            const float total = ch * 2 + gap + (withSeconds ? gap + secH : 0);
            x0 = (s.x - cw) / 2;
            y0 = (s.y - total) / 2 - s.y * 0.03f;
            hourCard.node->setRect(x0, y0, cw, ch);
            minuteCard.node->setRect(x0, y0 + ch + gap, cw, ch);
            const float sx = classic ? (s.x - secBlockW) / 2 : x0 + cw - secBlockW;
            tensCard.node->parent()->setRect(sx, y0 + 2 * ch + 2 * gap, secBlockW, secH);
        }
        tensCard.node->setRect(0, 0, secW, secH);
        onesCard.node->setRect(secW + secGap, 0, secW, secH);
        for (Image* p : panels) {
            const float w = p->node()->parent()->parent()->size().x;
            p->setCornerRadius(std::max(4.0f, lk.radius * (w > 0 ? w : cw)));
        }
        for (Node* h : hinges) {
            const float t = std::max(2.0f, ch * lk.hingeWidth);
            h->setOffsets(0, -t / 2, 0, t / 2);
        }
        // Date line: beneath the cards (Classic) or above them (Slate).
        const float lineH = std::max(22.0f, ch * (wide ? 0.11f : 0.1f));
        const float cardsBottom = wide ? y0 + ch : y0 + 2 * ch + gap + (withSeconds ? gap + secH : 0);
        Node* lineNode = face->childByPath("DateLine");
        if (classic) {
            const float top = cardsBottom + lineH * 0.9f;
            lineNode->setRect(0, top, s.x, lineH);
            week->setAnchors(0, 0, 0.5f, 1);
            week->setOffsets(0, 0, -lineH * 0.3f, 0);
            day->setAnchors(0.5f, 0, 1, 1);
            day->setOffsets(lineH * 0.3f, 0, 0, 0);
            // The mark sits in the hour card's lower-left corner.
            ampmObject->setAnchors(0, 1, 0, 1);
            ampmObject->setOffsets(cw * 0.06f, -ch * 0.14f, cw * 0.5f, -ch * 0.04f);
        } else {
            const float left = wide ? x0 : x0;
            const float width = wide ? (withSeconds ? cw * 2 + gap * 2 + secBlockW : cw * 2 + gap) : cw;
            lineNode->setRect(left, y0 - lineH * 1.7f, width, lineH);
            week->setAnchors(0, 0, 0, 1);
            week->setOffsets(0, 0, lineH * 2.4f, 0);
            day->setAnchors(0, 0, 1, 1);
            day->setOffsets(lineH * 2.6f, 0, 0, 0);
            ampmObject->setAnchors(0.7f, 0, 1, 1);
            ampmObject->setOffsets(0, 0, 0, 0);
        }
    };
    return face;
}

}  // namespace grove
