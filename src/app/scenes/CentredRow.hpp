#pragma once
// Sets texts side by side, centred as a group in its node: the date line, whose weekday, date
// and mark come and go with the settings and change length with the day. Hidden or empty items
// take no room. It lays out again whenever a text, a shown flag or the row's size changes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"

namespace grove {

class CentredRow : public Component {
public:
    // Each item is a node holding a single-line label (on the node itself or its first child)
    // whose size follows the node's height.
    std::vector<Node*> items;
    float gapFraction = 0.5f;  // room between items, in row heights

    void awake() override { check(); }
    void update() override { check(); }

private:
    static Label* labelOf(Node* item) {
        if (Label* l = item->get<Label>()) return l;
        return item->childCount() == 0 ? nullptr : item->child(0)->get<Label>();
    }
    // What the layout was made for, compared in place each frame: checking allocates nothing.
    struct Seen {
        bool shown = false;
        std::string font, text;
    };
    void check() {
        const Vec2 size = node()->size();
        bool same = size == lastSize_ && seen_.size() == items.size();
        for (size_t i = 0; same && i < items.size(); ++i) {
            const Label* l = labelOf(items[i]);
            same = seen_[i].shown == items[i]->activeSelf() && seen_[i].font == (l ? l->font() : std::string_view()) &&
                   seen_[i].text == (l ? l->text() : std::string_view());
        }
        if (same) return;
        lastSize_ = size;
        seen_.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            const Label* l = labelOf(items[i]);
            seen_[i].shown = items[i]->activeSelf();
            seen_[i].font = l ? l->font() : std::string();
            seen_[i].text = l ? l->text() : std::string();
        }
        layout();
    }
    void layout() {
        const float h = node()->size().y, w = node()->size().x;
        std::vector<float> widths;
        float total = 0;
        int shown = 0;
        for (Node* n : items) {
            Label* l = labelOf(n);
            float width = 0;
            if (n->activeSelf() && l && !l->text().empty()) {
                // Measured at the size the label will have at the row's height.
                n->setAnchors(0, 0, 0, 1);
                n->setOffsets(0, 0, 1, 0);
                const std::optional<TextInk> ink = l->measure();
                width = ink ? ink->advance : l->effectiveFontSize() * 0.55f * float(l->text().size());
                total += width;
                ++shown;
            }
            widths.push_back(width);
        }
        total += h * gapFraction * float(std::max(0, shown - 1));
        float x = (w - total) / 2;
        for (size_t i = 0; i < items.size(); ++i) {
            items[i]->setAnchors(0, 0, 0, 1);
            items[i]->setOffsets(x, 0, x + widths[i], 0);
            if (Label* l = labelOf(items[i])) l->setAlign(HAlign::Left, VAlign::Middle);
            if (widths[i] > 0) x += widths[i] + h * gapFraction;
        }
    }
    Vec2 lastSize_{-1, -1};
    std::vector<Seen> seen_;
};

}  // namespace grove
