#include "app/scenes/HouseAdLayout.hpp"

#include <string>

#include "ads/HouseAd.hpp"
#include "app/scenes/Look.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"

namespace grove {

namespace {

struct Texts {
    const char* tag;
    const char* title;
    const char* body;
    const char* offer;
};

constexpr Texts English{"Ad \xC2\xB7 Grove Clock", "Grow a tree while you focus",
                        "Pick 25 minutes, put the phone down and watch a tree grow on your clock. "
                        "Stay to the end and it joins your forest.",
                        "Try the focus timer"};
constexpr Texts Chinese{"\xE5\xB9\xBF\xE5\x91\x8A \xC2\xB7 Grove Clock",
                        "\xE4\xB8\x93\xE6\xB3\xA8\xE6\x97\xB6\xEF\xBC\x8C\xE7\xA7\x8D\xE4\xB8\x80\xE6\xA3\xB5\xE6\xA0\x91",
                        "\xE9\x80\x89\xE5\xA5\xBD 25 \xE5\x88\x86\xE9\x92\x9F\xEF\xBC\x8C\xE6\x94\xBE\xE4\xB8\x8B\xE6\x89\x8B"
                        "\xE6\x9C\xBA\xEF\xBC\x8C\xE7\x9C\x8B\xE4\xB8\x80\xE6\xA3\xB5\xE6\xA0\x91\xE5\x9C\xA8\xE6\x97\xB6"
                        "\xE9\x92\x9F\xE4\xB8\x8A\xE9\x95\xBF\xE5\xA4\xA7\xE3\x80\x82\xE5\x9D\x9A\xE6\x8C\x81\xE5\x88\xB0"
                        "\xE5\xBA\x95\xEF\xBC\x8C\xE5\xAE\x83\xE5\xB0\xB1\xE4\xBC\x9A\xE5\x8A\xA0\xE5\x85\xA5\xE4\xBD\xA0"
                        "\xE7\x9A\x84\xE6\xA3\xAE\xE6\x9E\x97\xE3\x80\x82",
                        "\xE8\xAF\x95\xE8\xAF\x95\xE4\xB8\x93\xE6\xB3\xA8\xE8\xAE\xA1\xE6\x97\xB6"};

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
    n->setAnchors(0.5f, 0, 0.5f, 0);
    n->setOffsets(-width / 2, top, width / 2, top + height);
    return n;
}

}  // namespace

Node* buildHouseAd(Node* parent, Services& services) {
    const bool chinese = services.prefs && services.prefs->getString("DisplayLanguage") == "Chinese";
    const Texts& t = chinese ? Chinese : English;

    Node* ad = parent->createChild("HouseAd");
    ad->fill();
    ad->setBlocksPointer(true);
    ad->add<Image>(look::Night);
    auto* houseAd = ad->add<HouseAd>();

    // The column: ring and tree, title, text, offer; centred on the screen.
    constexpr float ColumnW = 820, ColumnH = 800, RingSize = 340;
    Node* column = ad->createChild("Column");
    column->setAnchors(0.5f, 0.5f, 0.5f, 0.5f);
    column->setOffsets(-ColumnW / 2, -ColumnH / 2, ColumnW / 2, ColumnH / 2);

    Node* glow = row(column, "Glow", -180, 700, 700);
    glow->add<Image>(std::string("pictures/housead_glow.svg"));

    Node* track = row(column, "Track", 0, RingSize, RingSize);
    track->add<Image>(std::string("icons/ring.svg"), Color::rgb(255, 255, 255, 28))->setPreserveAspect(true);
    Node* ring = row(column, "Ring", 0, RingSize, RingSize);
    houseAd->Ring = ring->add<Image>(std::string("icons/ring.svg"), look::Amber);
    houseAd->Ring->setPreserveAspect(true);
    houseAd->Ring->setRadialFill(true);
    houseAd->Ring->setFillAmount(0);
    Node* tree = row(column, "Tree", 70, 200, 200);
    tree->setPivot(0.5f, 1.0f);
    tree->add<Image>(std::string("icons/tree.svg"), Leaf)->setPreserveAspect(true);
    houseAd->Tree = tree;

    Node* title = row(column, "Title", RingSize + 48, ColumnW, 72);
    text(title, t.title, 54, look::Ink);
    Node* body = row(column, "Text", RingSize + 136, ColumnW - 60, 130);
    auto* bl = text(body, t.body, 32, look::InkDim);
    bl->setWrap(true);
    bl->setAlign(HAlign::Center, VAlign::Top);

    Node* offer = row(column, "Offer", ColumnH - 104, 500, 104);
    offer->add<Image>(look::Amber)->setCornerRadius(52);
    text(offer, t.offer, 36, look::Night);
    offer->add<Button>()->bind(ad, &HouseAd::OpenOffer);

    // Top left: the ad is marked as one.
    Node* tag = ad->createChild("Tag");
    tag->setAnchors(0, 0, 0, 0);
    tag->setOffsets(40, 44, 340, 100);
    tag->add<Image>(Color::rgb(255, 255, 255, 16))->setCornerRadius(28);
    text(tag, t.tag, 26, look::InkDim);

    // Top right: the seconds left, then the close control in the same place.
    Node* countdown = ad->createChild("Countdown");
    countdown->setAnchors(1, 0, 1, 0);
    countdown->setOffsets(-124, 36, -40, 120);
    countdown->add<Image>(Color::rgb(255, 255, 255, 20))->setCornerRadius(42);
    text(countdown, "3", 34, look::InkDim);
    houseAd->Countdown = countdown;

    Node* close = ad->createChild("Close");
    close->setAnchors(1, 0, 1, 0);
    close->setOffsets(-124, 36, -40, 120);
    close->add<Image>(look::Control)->setCornerRadius(42);
    Node* cross = close->createChild("Icon");
    cross->fill(22);
    cross->add<Image>(std::string("icons/close.svg"), look::Ink)->setPreserveAspect(true);
    close->add<Button>()->bind(ad, &HouseAd::CloseAd);
    close->setActive(false);
    houseAd->Close = close;
    return ad;
}

}  // namespace grove
