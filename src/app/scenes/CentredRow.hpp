#pragma once
// Sets texts side by side, centred as a group in its node: the date line, whose weekday, date
// and mark come and go with the settings and change length with the day. Hidden or empty items
// take no room. It lays out again whenever a text, a shown flag or the row's size changes.
#include <algorithm>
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
    // An item that gives way when the row is wider than its node: its text gets smaller, down to
    // half its size, and below that it is left out. The other items never change for it.
    Node* yielding = nullptr;
    float yieldingFraction = 0;  // its label's own height fraction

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
        if (yielding && yieldingFraction > 0)
            if (Label* l = labelOf(yielding)) {
                l->setHeightFraction(yieldingFraction);
                l->node()->setActive(true);
            }
        std::vector<float> widths;
        float total = 0;
        int shown = 0;
        measure(widths, total, shown);
        if (yielding && total + h * gapFraction * float(std::max(0, shown - 1)) > w) yieldRoom(widths, total, shown, w);
        total += h * gapFraction * float(std::max(0, shown - 1));
        float x = (w - total) / 2;
        for (size_t i = 0; i < items.size(); ++i) {
            items[i]->setAnchors(0, 0, 0, 1);
            items[i]->setOffsets(x, 0, x + widths[i], 0);
            if (Label* l = labelOf(items[i])) l->setAlign(HAlign::Left, VAlign::Middle);
            if (widths[i] > 0) x += widths[i] + h * gapFraction;
        }
    }
    // The yielding item smaller, or left out, so that the row fits its width.
    void yieldRoom(std::vector<float>& widths, float& total, int& shown, float w) {
        Label* l = labelOf(yielding);
        if (!l || yieldingFraction <= 0) return;
        const size_t at = size_t(std::find(items.begin(), items.end(), yielding) - items.begin());
        if (at >= items.size() || widths[at] <= 0) return;
        const float gap = node()->size().y * gapFraction;
        const float room = w - (total - widths[at]) - gap * float(std::max(0, shown - 1));
        const float share = room / widths[at];
        if (share >= 0.5f) {
            l->setHeightFraction(yieldingFraction * share * 0.98f);
        } else {
            l->node()->setActive(false);
        }
        widths.clear();
        total = 0;
        shown = 0;
        measure(widths, total, shown);
    }
    void measure(std::vector<float>& widths, float& total, int& shown) {
        for (Node* n : items) {
            Label* l = labelOf(n);
            float width = 0;
            if (n->activeSelf() && l && !l->text().empty() && (n != yielding || l->node()->activeSelf())) {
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
    }
    Vec2 lastSize_{-1, -1};
    std::vector<Seen> seen_;
};

}  // namespace grove
