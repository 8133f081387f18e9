#include "app/scenes/FlipFaces.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/scenes/CentredRow.hpp"
#include "app/scenes/FaceArranger.hpp"
#include "app/scenes/Look.hpp"
#include "engine/AnimationPlayer.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "faces/timeManager.hpp"

namespace grove {

namespace {

// The digits' ink stays within these fractions of the card, about its middle.
constexpr float DigitWidth = 0.88f;
constexpr float DigitHeight = 0.76f;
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
           Card& out, const DesignLook& lk, bool shade, const std::vector<std::string>& values) {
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
    label->setFit(values, DigitWidth, DigitHeight);
    label->setColor(lk.digit);
    if (shade) {
        // Shaped like the panel, so a shaded half keeps its rounded corners.
        Node* s = h->createChild("Shade");
        s->setAnchors(panel->anchorMin().x, panel->anchorMin().y, panel->anchorMax().x, panel->anchorMax().y);
        out.shades.push_back(s->add<Image>(Color{0, 0, 0, 0}));
    }
    return h;
}

// Every value a card can show: the label is sized so the widest of them fits.
std::vector<std::string> cardValues(bool twoDigits) {
    std::vector<std::string> v;
    for (int i = 0; i < (twoDigits ? 60 : 10); ++i)
        v.push_back(twoDigits ? std::string{char('0' + i / 10), char('0' + i % 10)} : std::string(1, char('0' + i)));
    return v;
}

Card buildCard(Node* parent, const std::string& name, const std::string& prefix, const std::string& suffix,
               const DesignLook& lk, bool twoDigits) {
    const std::vector<std::string> values = cardValues(twoDigits);
    Card c;
    c.node = parent->createChild(name);
    if (lk.outline) {
        Node* frame = c.node->createChild("Frame");
        frame->fill(-3);
        frame->add<Image>(lk.frame);
    }
    half(c.node, "StaticUp", true, prefix + "DownUpText" + suffix, c.downUp, c, lk, false, values);
    half(c.node, "StaticDown", false, prefix + "UpDownText" + suffix, c.upDown, c, lk, true, values);
    half(c.node, "FlapUp", true, prefix + "UpUpText" + suffix, c.upUp, c, lk, true, values);
    half(c.node, "FlapDown", false, prefix + "DownDownText" + suffix, c.downDown, c, lk, true, values);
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
    Card hour = buildCard(cards, "HourCard", "Hour", "", lk, true);
    Card minute = buildCard(cards, "MinuteCard", "Minute", "", lk, true);
    Node* seconds = cards->createChild("Seconds");
    seconds->setAnchors(0, 0, 0, 0);
    Card tens = buildCard(seconds, "SecondCard", "Second", "", lk, false);
    Card ones = buildCard(seconds, "SecondCard2", "Second", "2", lk, false);
    seconds->setActive(withSeconds);

    auto* hourAnim = hour.node->add<AnimationPlayer>();
    hourAnim->addClip(flipClip({""}, 0.6f));
    auto* minuteAnim = minute.node->add<AnimationPlayer>();
    minuteAnim->addClip(flipClip({""}, 0.6f));
    auto* secondAnim = seconds->add<AnimationPlayer>();
    // The seconds fold briskly and then rest most of each second: a nightstand clock that
    // moves less, and draws a fifth fewer frames than a half-second fold.
    secondAnim->addClip(flipClip({"SecondCard", "SecondCard2"}, 0.4f));

    // The date line.
    Node* line = face->createChild("DateLine");
    Node* week = line->createChild("Week");
    Label* weekText = caption(week, "WeekText", "", design == FlipDesign::Classic ? HAlign::Right : HAlign::Left,
                              design == FlipDesign::Classic ? look::InkDim : look::Amber);
    Node* day = line->createChild("Day");
    Label* dayText = caption(day, "DayText", "", HAlign::Left, look::InkDim);
    // The AM/PM mark is read with the time: it stands in the date line at the line's size, in
    // the colour of the date (Classic) or of the weekday accent (Slate).
    Node* ampmObject = line->createChild("AMPMObject");
    Label* ampm = caption(ampmObject, "AMPM", "", HAlign::Left, design == FlipDesign::Classic ? look::InkDim : look::Amber);
    // The next wake-up alarm, written by the alarms while one is on; hidden, it takes no room.
    Node* nextAlarm = line->createChild("NextAlarm");
    // Smaller than the date: it is read second.
    caption(nextAlarm, "NextAlarmText", "", HAlign::Left, look::InkDim)->setHeightFraction(0.62f);
    nextAlarm->setActive(false);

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
    Label* probe = hour.downUp;
    arranger->key = [probe]() -> const std::string& { return probe->font(); };
    auto* row = line->add<CentredRow>();
    row->items = {week, day, ampmObject, nextAlarm};
    row->yielding = nextAlarm;
    row->yieldingFraction = 0.62f;
    arranger->arrange = [=](const MainRegions& regions) {
        const Vec2 s = regions.screen;
        const RectF room = regions.face;
        const bool wide = s.x >= s.y;
        const bool classic = design == FlipDesign::Classic;
        // Cards are shaped to the font: as wide as the digits need at their full height, within
        // a range that still reads as a card.
        const Vec2 ink = probe->fitInkPerPx();
        const float aspect = std::clamp(ink.y > 0 ? ink.x / ink.y * DigitHeight / DigitWidth : 1.0f, 0.86f, 1.3f);
        // The seconds are smaller than the hours and minutes and stand apart from them, so the
        // time reads as hours and minutes at a glance, not as one run of six digits.
        const float secScale = 0.55f;
        const float lineShare = wide ? 0.19f : 0.14f;  // date line height, of the card height
        const float lineGap = 0.45f;                    // between cards and line, of the line height
        // The date line is read from across the room: on small screens it keeps a floor of its
        // own, and the cards give up the height it takes.
        const float lineMin = std::max(20.0f, std::min(s.x, s.y) * 0.065f);
        const float lineRows = lineShare * (1 + lineGap);
        const float gapShare = 0.08f;  // between the hour and minute cards, of the card size
        const float apart = 0.22f;     // between the minutes and the seconds, of the card width
        float ch;
        if (wide) {
            // Across: hours, minutes and the seconds' two half-width cards.
            const float across = 2 + gapShare + (withSeconds ? apart + secScale + 0.04f : 0);
            const float byWidth = room.w / across / aspect;
            ch = std::min({byWidth, room.h / (1 + lineRows), room.h - lineMin * (1 + lineGap)});
        } else {
            // Down: hours over minutes, the seconds beneath.
            const float rows = 2 + gapShare + (withSeconds ? gapShare * 1.5f + secScale : 0);
            const float byWidth = room.w * 0.94f / aspect;
            ch = std::min({byWidth, room.h / (rows + lineRows), (room.h - lineMin * (1 + lineGap)) / rows});
        }
        ch = std::max(ch, 8.0f);
        const float cw = ch * aspect;
        const float gap = (wide ? cw : ch) * gapShare;
        const float lineH = std::max(lineMin, ch * lineShare);
        const float secW = cw * 0.5f * secScale, secH = ch * secScale, secGap = cw * 0.04f;
        const float secBlockW = secW * 2 + secGap;
        const float secApart = wide ? cw * apart : ch * gapShare * 1.5f;
        const float cardsW = wide ? cw * 2 + gap + (withSeconds ? secApart + secBlockW : 0) : cw;
        const float cardsH = wide ? ch : ch * 2 + gap + (withSeconds ? secApart + secH : 0);
        const float blockH = cardsH + lineH * (1 + lineGap);
        // The block (cards and date line) centred in the room, a little above the middle.
        const float top = room.y + std::max(0.0f, (room.h - blockH) * 0.45f);
        const float y0 = classic ? top : top + lineH * (1 + lineGap);
        const float x0 = room.x + (room.w - cardsW) / 2;
        hourCard.node->setRect(x0, y0, cw, ch);
        if (wide) {
            minuteCard.node->setRect(x0 + cw + gap, y0, cw, ch);
            // The seconds stand on the same line as the hours and minutes.
            tensCard.node->parent()->setRect(x0 + 2 * cw + gap + secApart, y0 + ch - secH, secBlockW, secH);
        } else {
            minuteCard.node->setRect(x0, y0 + ch + gap, cw, ch);
            const float sx = classic ? x0 + (cw - secBlockW) / 2 : x0 + cw - secBlockW;
            tensCard.node->parent()->setRect(sx, y0 + 2 * ch + gap + secApart, secBlockW, secH);
        }
        tensCard.node->setRect(0, 0, secW, secH);
        onesCard.node->setRect(secW + secGap, 0, secW, secH);
        for (Image* p : panels) {
            const float w = p->node()->parent()->parent()->size().x;
            p->setCornerRadius(std::max(4.0f, lk.radius * std::min(w > 0 ? w : cw, ch)));
        }
        for (Node* h : hinges) {
            const float t = std::max(2.0f, ch * lk.hingeWidth);
            h->setOffsets(0, -t / 2, 0, t / 2);
        }
        // Date line: centred beneath the cards (Classic) or above them (Slate).
        Node* lineNode = face->childByPath("DateLine");
        const float lineTop = classic ? y0 + cardsH + lineH * lineGap : y0 - lineH * (1 + lineGap);
        lineNode->setRect(room.x, lineTop, room.w, lineH);
    };
    return face;
}

}  // namespace grove
