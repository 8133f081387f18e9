#include "app/scenes/LookWindows.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/scenes/ChoiceMark.hpp"
#include "app/scenes/FacePicture.hpp"
#include "app/scenes/Look.hpp"
#include "app/scenes/RowOption.hpp"
#include "app/scenes/WindowLayout.hpp"
#include "options/OptionRows.hpp"
#include "appearance/ColorManager.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Scene.hpp"
#include "engine/TextFlow.hpp"
#include "language/Aphorism.hpp"
#include "screen/PictureTones.hpp"

namespace grove {

namespace {

constexpr int PaletteSize = 26;
constexpr float CellGap = 16;
constexpr float FrameRadius = 16;  // of a picture's or swatch's frame, which the mark follows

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

// The option object over a whole cell, with the choice mark around the picture above the
// caption, shaped like the picture's frame and coloured against `under`, what the picture shows
// at its edge.
template <class Switch>
Switch* cellOption(Node* cell, const char* className, float pictureHeight, Color under) {
    Node* o = cell->createChild(className);
    o->fill();
    auto* option = o->add<Switch>();
    Node* on = o->createChild("SwitchOnBtn");
    on->setAnchors(0, 0, 1, 0);
    on->setOffsets(0, 0, 0, pictureHeight);
    buildChoiceMark(on, FrameRadius, under);
    return finishOption(o, option, on);
}

constexpr float SwatchHeight = 112;
constexpr float SwatchCell = SwatchHeight + 76;  // the swatch and two lines of caption

// A swatch grid over the palette. The swatches are painted by the options' drawing step; a thin
// frame keeps the dark ones visible on the dark panel.
template <class Window, class Switch>
void colourWindow(WindowLayout& layout, const char* className) {
    auto* w = layout.window->add<Window>();
    w->title = windowTitle(layout);
    const std::vector<Color> palette = ColorManager::defaultPalette();
    for (Node* cell : grid(layout, 4, PaletteSize, SwatchCell)) {
        const size_t i = size_t(std::stoi(cell->name()));
        box(cell, "Frame", 0, SwatchHeight)->add<Image>(look::Control)->setCornerRadius(FrameRadius);
        box(cell, "ColorBox", 0, SwatchHeight, 3)->add<Image>(look::Panel)->setCornerRadius(FrameRadius - 2);
        cellCaption(cell, SwatchHeight);
        const Color under = i < palette.size() ? palette[i] : look::Panel;
        w->options.push_back(cellOption<Switch>(cell, className, SwatchHeight, under)->node());
    }
}

// What a background picture shows along its edge, where its mark lies: a grey of the mean
// luminance of its outer cells.
Color pictureEdge(int picture) {
    if (picture < 0 || picture >= 8) return look::Panel;
    double sum = 0;
    int n = 0;
    for (int y = 0; y < PictureToneRows; ++y)
        for (int x = 0; x < PictureToneColumns; ++x)
            if (y == 0 || x == 0 || y == PictureToneRows - 1 || x == PictureToneColumns - 1) {
                sum += PictureTones[picture][y * PictureToneColumns + x] / 1000.0;
                ++n;
            }
    const double l = sum / n;
    const float v = float(l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055);
    return {v, v, v, 1};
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
        box(cell, "Frame", 0, Thumb)->add<Image>(look::Control)->setCornerRadius(FrameRadius);
        Node* picture = box(cell, "Image", 0, Thumb, 3);
        picture->add<Image>("pictures/bg" + std::to_string(i) + ".svg")->setCover(true);
        cellCaption(cell, Thumb);
        auto* option = cellOption<BgImageSettingSwitch>(cell, "BgImageSettingSwitch", Thumb, pictureEdge(i));
        option->value = i;
        w->options.push_back(option->node());
    }
}

void buildFontWindow(WindowLayout& layout, Node*) {
    auto* w = layout.window->add<FontSetting>();
    w->title = windowTitle(layout);
    // Each row: the font's name in the caption font, readable whatever the font, and sample
    // digits in the font itself.
    for (int i = 0; i < 7; ++i) {
        Node* r = layout.content->createChild(std::to_string(i));
        r->add<Image>(RowPanel)->setCornerRadius(RowRadius);
        layout.add(r, 120, 10);
        Node* name = r->createChild("fontName");
        name->setAnchors(0, 0, 0.58f, 1);
        name->setOffsets(36, 0, 0, 0);
        auto* l = name->add<Label>();
        l->setFont(look::CaptionFont);
        l->setFontSize(34);
        l->setWrap(true);  // a long name takes two lines on a narrow screen
        l->setAlign(HAlign::Left, VAlign::Middle);
        l->setColor(look::Ink);
        w->names.push_back(l);
        Node* sample = r->createChild("Sample");
        sample->setAnchors(0.58f, 0, 1, 1);
        sample->setOffsets(16, 18, -104, -18);  // clear of the mark's badge at the row's end
        auto* digits = sample->add<Label>("12:30");
        digits->setFit({"12:30"}, 1.0f, 0.8f);
        digits->setAlign(HAlign::Right, VAlign::Middle);
        digits->setColor(look::Ink);
        w->samples.push_back(digits);

        auto* option = rowOption<FontSettingSwitch>(r, "FontSettingSwitch");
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
        box(cell, "Frame", 0, Picture)->add<Image>(look::Control)->setCornerRadius(FrameRadius);
        Node* picture = box(cell, "Picture", 0, Picture, 3);
        picture->add<Image>(look::Night)->setCornerRadius(FrameRadius - 2);
        picture->setClipChildren(true);
        buildFacePicture(picture, i);
        cellCaption(cell, Picture);
        auto* option = cellOption<ClockStyleSettingSwitch>(cell, "ClockStyleSettingSwitch", Picture, look::Night);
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
