#include "app/scenes/LookWindows.hpp"

#include <algorithm>
#include <string>

#include "app/scenes/Look.hpp"
#include "app/scenes/RadioOption.hpp"
#include "app/scenes/WindowLayout.hpp"
#include "options/OptionRows.hpp"
#include "appearance/ColorManager.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Scene.hpp"
#include "engine/TextFlow.hpp"
#include "language/Aphorism.hpp"

namespace grove {

namespace {

constexpr int PaletteSize = 26;
constexpr float CellGap = 16;

Label* windowTitle(WindowLayout& layout) { return layout.title->get<Label>(); }

// A row of `columns` equal cells as the next block of the window; cell k of the row is named by
// `first + k`, the option's index. Returns the cells.
std::vector<Node*> gridRow(WindowLayout& layout, int row, int columns, int first, int count, float height) {
    Node* r = layout.content->createChild("Row" + std::to_string(row));
    layout.add(r, height, CellGap);
    std::vector<Node*> cells;
    for (int k = 0; k < columns && first + k < count; ++k) {
        Node* c = r->createChild(std::to_string(first + k));
        c->setAnchors(float(k) / float(columns), 0, float(k + 1) / float(columns), 1);
        c->setOffsets(CellGap / 2, 0, -CellGap / 2, 0);
        cells.push_back(c);
    }
    return cells;
}

// Every cell of a grid of `count` options, row by row.
std::vector<Node*> grid(WindowLayout& layout, int columns, int count, float height) {
    std::vector<Node*> all;
    for (int row = 0; row * columns < count; ++row) {
        auto cells = gridRow(layout, row, columns, row * columns, count, height);
        all.insert(all.end(), cells.begin(), cells.end());
    }
    return all;
}

Node* box(Node* parent, const std::string& name, float top, float height, float inset = 0) {
    Node* n = parent->createChild(name);
    n->setAnchors(0, 0, 1, 0);
    n->setOffsets(inset, top + inset, -inset, top + height - inset);
    return n;
}

// The caption under a picture: up to two short lines, centred.
Label* cellCaption(Node* cell, float top) {
    Node* t = cell->createChild("Text");
    t->setAnchors(0, 0, 1, 1);
    t->setOffsets(0, top + 8, 0, 0);
    auto* l = t->add<Label>();
    l->setFont(look::CaptionFont);
    l->setFontSize(26);
    l->setWrap(true);
    l->setAlign(HAlign::Center, VAlign::Top);
    l->setColor(look::Ink);
    return l;
}

// The option object over a whole cell, with its selected mark around the picture above the
// caption: an amber ring and a check badge at the picture's top-right corner.
template <class Switch>
Switch* cellOption(Node* cell, const char* className, float pictureHeight) {
    Node* o = cell->createChild(className);
    o->fill();
    auto* option = o->add<Switch>();
    Node* on = o->createChild("SwitchOnBtn");
    on->setAnchors(0, 0, 1, 0);
    on->setOffsets(0, 0, 0, pictureHeight);
    const float ring = 6;
    struct Bar {
        float ax0, ay0, ax1, ay1, x0, y0, x1, y1;
    } bars[] = {
        {0, 0, 1, 0, 0, 0, 0, ring}, {0, 1, 1, 1, 0, -ring, 0, 0},
        {0, 0, 0, 1, 0, 0, ring, 0}, {1, 0, 1, 1, -ring, 0, 0, 0},
    };
    int i = 0;
    for (const Bar& b : bars) {
        Node* n = on->createChild("Ring" + std::to_string(i++));
        n->setAnchors(b.ax0, b.ay0, b.ax1, b.ay1);
        n->setOffsets(b.x0, b.y0, b.x1, b.y1);
        n->add<Image>(look::Amber);
    }
    Node* badge = on->createChild("Badge");
    badge->setAnchors(1, 0, 1, 0);
    badge->setOffsets(-62, 14, -14, 62);
    badge->add<Image>(look::Amber)->setCornerRadius(24);
    Node* tick = badge->createChild("Check");
    tick->fill(8);
    tick->add<Image>(std::string("icons/check.svg"), look::Night)->setPreserveAspect(true);
    Node* off = o->createChild("SwitchOffBtn");
    off->fill();
    on->setActive(false);
    option->SwitchOnBtn = on;
    option->SwitchOffBtn = off;
    o->add<Button>()->bind(o, &Switch::SwitchBtnClick);
    return option;
}

constexpr float SwatchHeight = 112;
constexpr float SwatchCell = SwatchHeight + 76;  // the swatch and two lines of caption

// A swatch grid over the palette. The swatches are painted by the options' drawing step; a thin
// frame keeps the dark ones visible on the dark panel.
template <class Window, class Switch>
void colourWindow(WindowLayout& layout, const char* className) {
    auto* w = layout.window->add<Window>();
    w->title = windowTitle(layout);
    for (Node* cell : grid(layout, 4, PaletteSize, SwatchCell)) {
        box(cell, "Frame", 0, SwatchHeight)->add<Image>(look::Control)->setCornerRadius(16);
        box(cell, "ColorBox", 0, SwatchHeight, 3)->add<Image>(look::Panel)->setCornerRadius(14);
        cellCaption(cell, SwatchHeight);
        w->options.push_back(cellOption<Switch>(cell, className, SwatchHeight)->node());
    }
}

// Digit labels of the clock-face pictures.
Label* digitsIn(Node* parent, const std::string& text, Color ink, float fraction) {
    auto* l = parent->add<Label>(text);
    l->setFont(look::DigitFont);
    l->setHeightFraction(fraction);
    l->setAlign(HAlign::Center, VAlign::Middle);
    l->setColor(ink);
    return l;
}

// A still picture of face `id` for the clock-face window: the same parts and colours as the
// face itself, at 09:41:27.
void facePicture(Node* picture, int id) {
    picture->add<Image>(look::Night)->setCornerRadius(14);
    const bool flip = id == 0 || id == 1 || id == 5 || id == 6;
    if (flip) {
        const bool slate = id == 5 || id == 6;
        const bool seconds = id == 0 || id == 6;
        const char* values[] = {"09", "41", "27"};
        const int n = seconds ? 3 : 2;
        // Cards across the middle: hours and minutes full size, seconds smaller.
        const float widths[] = {1, 1, 0.62f};
        float total = 0;
        for (int k = 0; k < n; ++k) total += widths[k];
        const float gap = 0.05f, side = 0.08f;
        const float unit = (1 - 2 * side - gap * float(n - 1)) / total;
        float x = side;
        for (int k = 0; k < n; ++k) {
            const float w = unit * widths[k];
            Node* card = picture->createChild("Card" + std::to_string(k));
            const float h = k == 2 ? 0.42f : 0.6f;
            card->setAnchors(x, 0.5f - h / 2, x + w, 0.5f + h / 2);
            if (slate) {
                card->add<Image>(look::Frame)->setCornerRadius(4);
                Node* inner = card->createChild("Panel");
                inner->fill(2);
                inner->add<Image>(Color::rgb(30, 32, 37))->setCornerRadius(3);
                digitsIn(inner, values[k], look::Ink, 0.7f);
            } else {
                card->add<Image>(look::Card)->setCornerRadius(10);
                digitsIn(card, values[k], look::Ink, 0.7f);
            }
            Node* hinge = card->createChild("Hinge");
            hinge->setAnchors(0, 0.5f, 1, 0.5f);
            hinge->setOffsets(0, -1.5f, 0, 1.5f);
            hinge->add<Image>(slate ? look::Amber : look::Hinge);
            x += w + gap;
        }
        return;
    }
    if (id == 2) {
        Node* d = picture->createChild("Digits");
        d->setAnchors(0.1f, 0.2f, 0.9f, 0.8f);
        digitsIn(d, "09:41", look::Ink, 0.8f);
        return;
    }
    // The analog faces: the dial and its hands at 09:41:27.
    const std::string n = id == 3 ? "1" : "2";
    Node* dial = picture->createChild("Dial");
    dial->setAnchors(0.5f, 0.5f, 0.5f, 0.5f);
    dial->setOffsets(-84, -84, 84, 84);
    Node* plate = dial->createChild("Plate");
    plate->fill();
    plate->add<Image>("pictures/dial" + n + ".svg");
    auto hand = [&](const char* name, const std::string& pic, float degrees) {
        Node* h = dial->createChild(name);
        h->setAnchors(0.44f, 0, 0.56f, 1);
        h->setPivot(0.5f, 0.5f);
        h->add<Image>(pic);
        h->setRotation(degrees);
    };
    hand("HourHand", "pictures/hour" + n + ".svg", -(9 + 41 / 60.0f) * 30);
    hand("MinHand", "pictures/minute" + n + ".svg", -(41 + 27 / 60.0f) * 6);
    hand("SecondHand", "pictures/second" + n + ".svg", -27 * 6);
}

}  // namespace

void buildBgColorWindow(WindowLayout& layout, Node*) {
    colourWindow<BgColorSetting, BgColorSettingSwitch>(layout, "BgColorSettingSwitch");
}

void buildFontColorWindow(WindowLayout& layout, Node*) {
    colourWindow<FontColorSetting, FontColorSettingSwitch>(layout, "FontColorSettingSwitch");
}

void buildTimeBgColorWindow(WindowLayout& layout, Node*) {
    colourWindow<TimeBgSetting, TimeBgColorSettingSwitch>(layout, "TimeBgColorSettingSwitch");
}

void buildBgImageWindow(WindowLayout& layout, Node*) {
    auto* w = layout.window->add<BgImageSetting>();
    w->title = windowTitle(layout);
    constexpr float Thumb = 250;
    for (Node* cell : grid(layout, 2, 8, Thumb + 60)) {
        const int i = std::stoi(cell->name());
        box(cell, "Frame", 0, Thumb)->add<Image>(look::Control)->setCornerRadius(16);
        auto* im = box(cell, "Image", 0, Thumb, 3)->add<Image>("pictures/bg" + std::to_string(i) + ".svg");
        im->setCover(true);
        cellCaption(cell, Thumb);
        auto* option = cellOption<BgImageSettingSwitch>(cell, "BgImageSettingSwitch", Thumb);
        option->value = i;
        w->options.push_back(option->node());
    }
}

void buildFontWindow(WindowLayout& layout, Node*) {
    auto* w = layout.window->add<FontSetting>();
    w->title = windowTitle(layout);
    for (int i = 0; i < 7; ++i) {
        Node* r = layout.content->createChild(std::to_string(i));
        r->add<Image>(Color::rgb(255, 255, 255, 12))->setCornerRadius(18);
        layout.add(r, 120, 10);
        Node* name = r->createChild("fontName");
        name->setAnchors(0, 0, 1, 1);
        name->setOffsets(36, 0, -120, 0);
        auto* l = name->add<Label>();
        l->setFontSize(44);
        l->setAlign(HAlign::Left, VAlign::Middle);
        l->setColor(look::Ink);
        w->names.push_back(l);

        auto* option = radioOption<FontSettingSwitch>(r, "FontSettingSwitch");
        option->value = i;
        w->options.push_back(option->node());
    }
}

void buildClockStyleWindow(WindowLayout& layout, Node*) {
    auto* w = layout.window->add<ClockStyleSetting>();
    w->title = windowTitle(layout);
    constexpr float Picture = 220;
    for (Node* cell : grid(layout, 2, 7, Picture + 60)) {
        const int i = std::stoi(cell->name());
        box(cell, "Frame", 0, Picture)->add<Image>(look::Control)->setCornerRadius(16);
        facePicture(box(cell, "Picture", 0, Picture, 3), i);
        cellCaption(cell, Picture);
        auto* option = cellOption<ClockStyleSettingSwitch>(cell, "ClockStyleSettingSwitch", Picture);
        option->value = i;
        w->options.push_back(option->node());
    }
}

void buildAphorismArea(Node* area) {
    auto* a = area->add<Aphorism>();
    Node* n = area->createChild("aphorism");
    n->fill();
    auto* l = n->add<Label>();
    l->setFont(look::CaptionFont);
    l->setWrap(true);
    l->setAlign(HAlign::Center, VAlign::Top);
    l->setColor(look::InkDim);
    a->aphorism = l;
}

}  // namespace grove
