/*
 * Compares the screen size and two shown flags with those of the last layout and, on a difference,
 * stores them before placing anything, because place() reads the stored flags. The remembered size
 * starts at -1, so the first check lays out. Apart from the entries of `buttons`, a node or label
 * left null is skipped.
 */
#include "app/scenes/BottomPlacer.hpp"

#include "app/scenes/MainRegions.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"

namespace grove {

void BottomPlacer::check() {
    const Vec2 s = scene()->screenSize();
    const bool f = focus && focus->activeSelf(), a = saying && saying->activeSelf();
    if (s == screen_ && f == focusShown_ && a == sayingShown_) return;
    screen_ = s;
    focusShown_ = f;
    sayingShown_ = a;
    place(s);
}

void BottomPlacer::place(Vec2 s) {
    const MainRegions r = mainRegions(s, sayingShown_, focusShown_);
    auto at = [](Node* n, const RectF& rect) {
        n->setAnchors(0, 0, 0, 0);
        n->setOffsets(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h);
    };
    if (bar) {
        at(bar, r.bar);
        // Centres the buttons in the bar's height: a bar of 100 with buttons of 80 gives a pad of
        // 10, also used before the first button.
        const float pad = (r.bar.h - r.button) / 2;
        for (size_t i = 0; i < buttons.size(); ++i) {
            Node* b = buttons[i];
            b->setRect(pad + float(i) * r.buttonStep, pad, r.button, r.button);
            if (Image* im = b->get<Image>()) im->setCornerRadius(r.button / 2);
            if (Node* icon = b->childByPath("Icon")) icon->fill(r.button / 4);
        }
    }
    if (focus) at(focus, r.focus);
    if (saying) at(saying, r.saying);
    if (notice) {
        const float h = 80 * r.unit, w = s.x * 0.8f;
        // Centred: on a screen 1000 wide the notice is 800 wide and starts at 100.
        at(notice, {(s.x - w) / 2, r.bar.y - h - 12 * r.unit, w, h});
        if (Image* im = notice->get<Image>()) im->setCornerRadius(24 * r.unit);
        if (Node* text = noticeText ? noticeText->node() : nullptr) text->fill(10 * r.unit);
        if (noticeText) noticeText->setFontSize(26 * r.unit);
    }
    if (sayingText) {
        sayingText->setFontSize(r.sayingSize);
        sayingText->setAlign(HAlign::Center, VAlign::Middle);
    }
}

}  // namespace grove
