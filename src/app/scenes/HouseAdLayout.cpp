/*
 * Builds a full-screen house ad in one of two languages and hands its moving parts to the HouseAd
 * component on the ad's root node. The ring, tree, texts and offer share a centred column, while
 * the tag, countdown and close control are anchored to the top corners. Ring progress, tree growth
 * and the change from countdown to close control are left to that component; the starting state is
 * set here.
 */
#include "app/scenes/HouseAdLayout.hpp"

#include <string>

#include "ads/HouseAd.hpp"
#include "app/scenes/FitToScreen.hpp"
#include "app/scenes/Look.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"

namespace grove {

namespace {

// One language's strings. The initialisers below are positional, so the field order must match
// theirs.
struct Texts {
    const char* tag;
    const char* title;
    const char* body;
    const char* offer;
};

constexpr Texts English{"Ad · Grove Clock", "Grow a tree while you focus",
                        "Pick 25 minutes, put the phone down and watch a tree grow on your clock. "
                        "Stay to the end and it joins your forest.",
                        "Try the focus timer"};
// The Chinese body has its own line break; the English one relies on wrapping alone.
constexpr Texts Chinese{"广告 · Grove Clock", "专注时，种一棵树",
                        "选好25分钟，放下手机，看一棵树在时钟上长大。\n坚持到底，它就会加入你的森林。",
                        "试试专注计时"};

const Color Leaf = Color::rgb(126, 196, 142);

Label* text(Node* n, const std::string& s, float size, Color c) {
    auto* l = n->add<Label>(s);
    l->setFont(look::CaptionFont);
    l->setFontSize(size);
    l->setColor(c);
    return l;
}

// A node centred horizontally in the column, `top` pixels below the column's top.
Node* row(Node* column, const std::string& name, float top, float width, float height) {
    Node* n = column->createChild(name);
    // Both horizontal anchors sit on the column's middle, so a width of 340 gives offsets of -170
    // and 170.
    n->setAnchors(0.5f, 0, 0.5f, 0);
    n->setOffsets(-width / 2, top, width / 2, top + height);
    return n;
}

}  // namespace

Node* buildHouseAd(Node* parent, Services& services) {
    // Only the exact value "Chinese" selects Chinese; missing preferences or any other value give
    // English.
    const bool chinese = services.prefs && services.prefs->getString("DisplayLanguage") == "Chinese";
    const Texts& t = chinese ? Chinese : English;

    Node* ad = parent->createChild("HouseAd");
    ad->fill();
    // Keeps taps on the ad's empty areas from reaching the scene behind it.
    ad->setBlocksPointer(true);
    ad->add<Image>(look::Night);
    auto* houseAd = ad->add<HouseAd>();

    // The column: ring and tree, title, text, offer; centred on the screen.
    constexpr float ColumnW = 820, ColumnH = 800, RingSize = 340;
    Node* column = ad->createChild("Column");
    column->setAnchors(0.5f, 0.5f, 0.5f, 0.5f);
    column->setOffsets(-ColumnW / 2, -ColumnH / 2, ColumnW / 2, ColumnH / 2);
    column->add<FitToScreen>(Vec2{ColumnW, ColumnH + 80});

    // From -180 with a height of 700 the glow is centred at 170, as are the ring (0 to 340) and
    // the tree (70 to 270). Being created first, it lies beneath them.
    Node* glow = row(column, "Glow", -180, 700, 700);
    glow->add<Image>(std::string("pictures/housead_glow.svg"));

    Node* track = row(column, "Track", 0, RingSize, RingSize);
    track->add<Image>(std::string("icons/ring.svg"), Color::rgb(255, 255, 255, 28))->setPreserveAspect(true);
    Node* ring = row(column, "Ring", 0, RingSize, RingSize);
    houseAd->Ring = ring->add<Image>(std::string("icons/ring.svg"), look::Amber);
    houseAd->Ring->setPreserveAspect(true);
    houseAd->Ring->setRadialFill(true);
    // Starts empty over the faint track of the same size, so the track shows where the ring has
    // yet to fill.
    houseAd->Ring->setFillAmount(0);
    Node* tree = row(column, "Tree", 70, 200, 200);
    // With the pivot at the bottom centre, scaling the tree keeps its foot in place and grows it
    // upwards.
    tree->setPivot(0.5f, 1.0f);
    tree->add<Image>(std::string("icons/tree.svg"), Leaf)->setPreserveAspect(true);
    houseAd->Tree = tree;

    // Downwards, the title takes 388 to 460, the body 476 to 606 and the offer 696 to 800, the
    // column's end.
    Node* title = row(column, "Title", RingSize + 48, ColumnW, 72);
    text(title, t.title, 54, look::Ink);
    Node* body = row(column, "Text", RingSize + 136, ColumnW - 60, 130);
    auto* bl = text(body, t.body, 32, look::InkDim);
    bl->setWrap(true);
    bl->setAlign(HAlign::Center, VAlign::Top);

    Node* offer = row(column, "Offer", ColumnH - 104, 500, 104);
    offer->add<Image>(look::Amber)->setCornerRadius(52);
    text(offer, t.offer, 36, look::Night);
    // The handler belongs to the component on the ad's root, not to the button's own node.
    offer->add<Button>()->bind(ad, &HouseAd::OpenOffer);

    // Top left: the ad is marked as one.
    Node* tag = ad->createChild("Tag");
    tag->setAnchors(0, 0, 0, 0);
    tag->setOffsets(40, 44, 340, 100);
    // The pivot matches the anchored corner, so scaling leaves the tag's distance from that corner
    // unchanged.
    tag->setPivot(0, 0);
    tag->add<FitToScreen>();
    tag->add<Image>(Color::rgb(255, 255, 255, 16))->setCornerRadius(28);
    text(tag, t.tag, 26, look::InkDim);

    // Top right: the seconds left, then the close control in the same place.
    Node* countdown = ad->createChild("Countdown");
    countdown->setAnchors(1, 0, 1, 0);
    countdown->setOffsets(-124, 36, -40, 120);
    countdown->setPivot(1, 0);
    countdown->add<FitToScreen>();
    countdown->add<Image>(Color::rgb(255, 255, 255, 20))->setCornerRadius(42);
    text(countdown, "3", 34, look::InkDim);
    houseAd->Countdown = countdown;

    Node* close = ad->createChild("Close");
    close->setAnchors(1, 0, 1, 0);
    // The same 84-unit square as the countdown; a radius of 42 makes both round.
    close->setOffsets(-124, 36, -40, 120);
    close->setPivot(1, 0);
    close->add<FitToScreen>();
    close->add<Image>(look::Control)->setCornerRadius(42);
    Node* cross = close->createChild("Icon");
    cross->fill(22);
    cross->add<Image>(std::string("icons/close.svg"), look::Ink)->setPreserveAspect(true);
    close->add<Button>()->bind(ad, &HouseAd::CloseAd);
    // Hidden at first, so the ad cannot be closed with this button until it is activated.
    close->setActive(false);
    houseAd->Close = close;
    return ad;
}

}  // namespace grove
