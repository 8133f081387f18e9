#include "app/scenes/ChoiceMark.hpp"

#include <string>

#include "app/scenes/Look.hpp"
#include "appearance/Contrast.hpp"
#include "engine/Image.hpp"
#include "engine/Node.hpp"

namespace grove {

namespace {

// The bands across the ring's width, as fractions of the corner radius from the outer edge
// (the corner pictures hold the same bands): the outline, and the ring drawn over its middle.
struct Band {
    const char* layer;
    float from, to;
};
constexpr Band Bands[] = {{"outline", 0.0f, 0.62f}, {"ring", 0.12f, 0.50f}};

// One band: four corner pictures and four straight edges between them.
void band(Node* on, const Band& b, float r, Color c) {
    Node* layer = on->createChild(b.layer == std::string("ring") ? "Ring" : "Outline");
    layer->fill();
    const float a = b.from * r, z = b.to * r;
    struct Corner {
        const char* name;
        float ax, ay;  // the anchor corner
    } corners[] = {{"tl", 0, 0}, {"tr", 1, 0}, {"br", 1, 1}, {"bl", 0, 1}};
    for (const Corner& k : corners) {
        Node* n = layer->createChild(std::string("Corner_") + k.name);
        n->setAnchors(k.ax, k.ay, k.ax, k.ay);
        const float x0 = k.ax == 0 ? 0 : -r, y0 = k.ay == 0 ? 0 : -r;
        n->setOffsets(x0, y0, x0 + r, y0 + r);
        n->add<Image>("icons/mark_" + std::string(b.layer) + "_" + k.name + ".svg", c);
    }
    struct Edge {
        const char* name;
        float ax0, ay0, ax1, ay1, x0, y0, x1, y1;
    } edges[] = {
        {"Top", 0, 0, 1, 0, r, a, -r, z},
        {"Bottom", 0, 1, 1, 1, r, -z, -r, -a},
        {"Left", 0, 0, 0, 1, a, r, z, -r},
        {"Right", 1, 0, 1, 1, -z, r, -a, -r},
    };
    for (const Edge& e : edges) {
        Node* n = layer->createChild(e.name);
        n->setAnchors(e.ax0, e.ay0, e.ax1, e.ay1);
        n->setOffsets(e.x0, e.y0, e.x1, e.y1);
        n->add<Image>(c);
    }
}

}  // namespace

MarkColours markColoursFor(Color under) {
    if (contrast::ratio(look::Amber, under) >= 3) return {look::Amber, look::Night};
    if (contrast::ratio(look::Ink, under) >= 3) return {look::Ink, look::Night};
    // A light swatch, on which neither light ring would show: a dark ring, edged in light so it
    // still stands out from the dark window around it.
    return {look::Night, look::Ink};
}

void buildChoiceMark(Node* on, float radius, Color under, BadgeAt at, float badgeInset) {
    const MarkColours mc = markColoursFor(contrast::over(under, look::Panel));
    for (const Band& b : Bands) band(on, b, radius, b.layer == std::string("ring") ? mc.ring : mc.outline);

    constexpr float D = 44;  // the badge's diameter
    Node* badge = on->createChild("Badge");
    if (at == BadgeAt::TopRight) {
        badge->setAnchors(1, 0, 1, 0);
        const float in = radius * 0.5f + 4;
        badge->setOffsets(-in - D, in, -in, in + D);
    } else {
        badge->setAnchors(1, 0.5f, 1, 0.5f);
        badge->setOffsets(-badgeInset - 40 - D, -D / 2, -badgeInset - 40, D / 2);
    }
    badge->add<Image>(mc.outline)->setCornerRadius(D / 2);
    Node* disc = badge->createChild("Disc");
    disc->fill(3);
    disc->add<Image>(mc.ring)->setCornerRadius(D / 2 - 3);
    Node* check = disc->createChild("Check");
    check->fill(5);
    check->add<Image>(std::string("icons/check.svg"), mc.outline)->setPreserveAspect(true);
}

}  // namespace grove
