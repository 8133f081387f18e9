// The display list a frame makes, as the recording screen keeps it: what the shown widgets
// describe, in draw order, placed and clipped; and the damage between two lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "TestServices.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "platform/headless/RecordingHost.hpp"

namespace grove {

std::ostream& operator<<(std::ostream& os, const IRect& r) {
    return os << "[" << r.x << "," << r.y << " " << r.w << "x" << r.h << "]";
}

namespace test {
namespace {

Node* box(Node* parent, float x, float y, float w, float h, Color c = {1, 0, 0, 1}) {
    Node* n = parent->createChild("box");
    n->setRect(x, y, w, h);
    n->add<Image>(c);
    return n;
}

Label* label(Node* parent, float x, float y, float w, float h, const std::string& text) {
    Node* n = parent->createChild("label");
    n->setRect(x, y, w, h);
    Label* l = n->add<Label>(text);
    l->setFontSize(20);
    return l;
}

// Whether `inner` lies within the union of the rectangles.
bool covered(const std::vector<IRect>& rects, const IRect& inner) {
    long long area = 0;
    for (const IRect& r : rects) area += intersect(r, inner).area();
    return area >= inner.area();
}

TEST(DisplayList, ShownWidgetsAreListedInDrawOrderPlacedAndClipped) {
    Engine e;
    Image *back = nullptr, *ring = nullptr, *card = nullptr, *clipped = nullptr;
    Label* caption = nullptr;
    e.load([&](Scene& s) {
        back = box(s.root(), 0, 0, 1000, 500, {0, 0, 1, 1})->get<Image>();
        Node* panel = box(s.root(), 100, 100, 200, 100);
        card = panel->get<Image>();
        card->setCornerRadius(12);
        caption = label(panel, 10, 10, 180, 40, "12:30");
        caption->setColor({1, 1, 1, 0.5f});
        ring = box(s.root(), 400, 100, 100, 100)->get<Image>();
        ring->setRadialFill(true);
        ring->setFillAmount(0.25f);
        box(s.root(), 0, 0, 10, 10)->setActive(false);               // hidden
        box(s.root(), 0, 0, 10, 10, {1, 1, 1, 0});                   // transparent
        label(s.root(), 0, 0, 10, 10, "");                           // no text
        box(s.root(), 600, 0, 10, 10)->get<Image>()->setRadialFill(true);
        s.root()->child(s.root()->childCount() - 1)->get<Image>()->setFillAmount(0);  // an empty ring
        Node* window = s.root()->createChild("window");
        window->setRect(700, 100, 100, 100);
        window->setClipChildren(true);
        clipped = box(window, -50, 50, 100, 100)->get<Image>();
        clipped->setPicture("pictures/oak.svg");
        clipped->node()->setRotation(90);
    });
    RecordingHost screen(1000, 500);
    e.rt.redraw(screen);
    const DisplayList& list = screen.list();

    ASSERT_EQ(list.size(), 5u);
    const void* order[] = {back, card, caption, ring, clipped};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(list[i].id, order[i]) << "item " << i;

    EXPECT_EQ(list[0].kind, Primitive::Rect);
    EXPECT_EQ(list[0].screenBounds(), (IRect{0, 0, 1000, 500}));
    EXPECT_EQ(list[1].kind, Primitive::Rect);
    EXPECT_EQ(list[1].cornerRadius, 12);
    const DisplayItem* text = screen.itemOf(*caption);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->kind, Primitive::Text);
    EXPECT_EQ(text->text, "12:30");
    EXPECT_EQ(text->fontSize, 20);
    EXPECT_EQ(text->color.a, 0.5f);
    EXPECT_EQ(text->screenBounds(), (IRect{110, 110, 180, 40}));
    EXPECT_EQ(list[3].kind, Primitive::RadialFill);
    EXPECT_EQ(list[3].fillAmount, 0.25f);
    EXPECT_TRUE(list[3].picture.empty());
    // The turned picture keeps its own rectangle and transform; the window clips it.
    EXPECT_EQ(list[4].kind, Primitive::Picture);
    EXPECT_EQ(list[4].picture, "pictures/oak.svg");
    EXPECT_EQ(list[4].size, (Vec2{100, 100}));
    EXPECT_EQ(list[4].clip, (IRect{700, 100, 100, 100}));
    EXPECT_TRUE(contains(list[4].clip, list[4].screenBounds()));
    EXPECT_EQ(screen.texts(), std::vector<std::string>{"12:30"});
    EXPECT_EQ(screen.damage(), std::vector<IRect>{(IRect{0, 0, 1000, 500})}) << "the first frame is drawn whole";
}

TEST(DisplayList, DamageIsWhatChangedMovedAppearedOrVanished) {
    struct Case {
        const char* name;
        std::function<void(Node* a, Label* t)> change;
        std::vector<IRect> mustCover;
        IRect untouched;
    };
    const Case cases[] = {
        {"nothing changes", [](Node*, Label*) {}, {}, {0, 0, 1000, 500}},
        {"the text changes", [](Node*, Label* t) { t->setText("12:31"); }, {{500, 300, 200, 50}}, {0, 0, 400, 250}},
        {"the colour changes", [](Node* a, Label*) { a->get<Image>()->setColor({0, 1, 0, 1}); },
         {{100, 100, 50, 50}}, {500, 300, 200, 50}},
        {"it moves", [](Node* a, Label*) { a->setRect(200, 100, 50, 50); }, {{100, 100, 50, 50}, {200, 100, 50, 50}},
         {500, 300, 200, 50}},
        {"it is hidden", [](Node* a, Label*) { a->setActive(false); }, {{100, 100, 50, 50}}, {500, 300, 200, 50}},
        {"a new one appears", [](Node* a, Label*) { box(a->parent(), 800, 20, 30, 30); }, {{800, 20, 30, 30}},
         {100, 100, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        Node* a = nullptr;
        Label* t = nullptr;
        e.load([&](Scene& s) {
            a = box(s.root(), 100, 100, 50, 50);
            t = label(s.root(), 500, 300, 200, 50, "12:30");
        });
        RecordingHost screen(1000, 500);
        e.rt.redraw(screen);
        c.change(a, t);
        e.rt.redraw(screen);
        const std::vector<IRect>& damage = screen.damage();
        EXPECT_EQ(damage.empty(), c.mustCover.empty());
        for (const IRect& r : c.mustCover) EXPECT_TRUE(covered(damage, r)) << r;
        for (const IRect& r : damage) EXPECT_FALSE(overlaps(r, c.untouched)) << r << " reaches " << c.untouched;
    }
}

}  // namespace
}  // namespace test
}  // namespace grove

namespace grove::test {
namespace {

// Only components that draw are asked for items, wherever they sit among the others on their
// node: also on a copy of the node, and past the first 32 components of one.
TEST(DisplayList, EveryDrawingComponentIsListedAmongOthersAndOnCopies) {
    Engine e;
    Node *row = nullptr, *crowded = nullptr;
    e.load([&](Scene& s) {
        row = s.root()->createChild("Row");
        row->setRect(0, 0, 100, 20);
        row->add<Probe>(e.journal, "before");
        row->add<Image>(Color{1, 0, 0, 1});
        row->add<Probe>(e.journal, "between");
        row->add<Label>("A")->setFontSize(10);
        crowded = s.root()->createChild("Crowded");
        crowded->setRect(0, 50, 100, 20);
        for (int i = 0; i < 40; ++i) crowded->add<Probe>(e.journal, "p" + std::to_string(i));
        crowded->add<Image>(Color{0, 1, 0, 1});
    });
    Node* copy = Node::instantiate(*row, e.root());
    copy->setRect(0, 100, 100, 20);
    RecordingHost screen(1000, 500);
    e.rt.redraw(screen);
    const DisplayList& list = screen.list();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].id, row->get<Image>());
    EXPECT_EQ(list[1].id, row->get<Label>());
    EXPECT_EQ(list[2].id, crowded->get<Image>());
    EXPECT_EQ(list[3].id, copy->get<Image>());
    EXPECT_EQ(list[4].id, copy->get<Label>());
    EXPECT_EQ(list[4].text, "A");
}

// The runtime's list keeps the items of subtrees in which nothing changed. What changes them
// without a setter on any of their nodes: the screen's size, and a cover that comes and goes.
TEST(DisplayList, KeptItemsFollowTheScreenAndACover) {
    Engine e;
    Node *card = nullptr, *window = nullptr;
    e.load([&](Scene& s) {
        card = box(s.root(), 0, 0, 1000, 500, {0, 0, 1, 1});
        card->setAnchors(0, 0, 1, 1);
        card->setOffsets(10, 10, -10, -10);
        label(card, 0, 0, 100, 40, "12:30");
        window = box(s.root(), 0, 600, 1000, 500, {1, 1, 1, 1});  // below the screen
        window->setOpaqueCover(true);
    });
    RecordingHost screen(1000, 500);
    auto list = [&] {
        e.frame();
        e.rt.redraw(screen);
        DisplayList whole(false);
        whole.record(e.root(), screen.screen(), e.rt.cover());
        EXPECT_EQ(screen.list().size(), whole.size());
        for (size_t i = 0; i < std::min(screen.list().size(), whole.size()); ++i) {
            EXPECT_EQ(screen.list()[i].id, whole[i].id) << i;
            EXPECT_EQ(screen.list()[i].size, whole[i].size) << i;
            EXPECT_EQ(screen.list()[i].look, whole[i].look) << i;
        }
        return screen.list().size();
    };
    EXPECT_EQ(list(), 3u);
    EXPECT_EQ(list(), 3u);
    EXPECT_GT(screen.list().kept(), 0u);
    e.rt.setScreenSize(800, 400);
    list();
    EXPECT_EQ(screen.list()[0].size, (Vec2{780, 380}));
    window->setRect(0, 0, 1000, 500);  // now over the whole screen: only it is listed
    EXPECT_EQ(list(), 1u);
    window->setRect(0, 600, 1000, 500);
    EXPECT_EQ(list(), 3u);
}

// A pressed button shows a veil; made inert while pressed, it shows none from the next frame.
TEST(DisplayList, AButtonMadeInertWhilePressedLosesItsVeil) {
    Engine e;
    Button* button = nullptr;
    e.load([&](Scene& s) {
        Node* n = box(s.root(), 100, 100, 200, 100);
        button = n->add<Button>();
    });
    RecordingHost screen(1000, 500);
    e.frame();
    e.rt.redraw(screen);
    EXPECT_EQ(screen.list().size(), 1u);
    e.press({150, 150});
    e.frame();
    e.rt.redraw(screen);
    ASSERT_EQ(screen.list().size(), 2u);
    EXPECT_EQ(screen.list()[1].id, button);
    button->setInteractable(false);
    e.frame();
    e.rt.redraw(screen);
    EXPECT_EQ(screen.list().size(), 1u);
}

// Ink as wide as the text's characters times a width per font, the digits' height fixed.
class FontWidths : public TextMetrics {
public:
    std::optional<TextInk> measure(const std::string& font, const std::string& utf8, float px) override {
        ++calls;
        const float w = px * float(utf8.size()) * (font == "Wide" ? 1.0f : 0.5f);
        return TextInk{w, 0.7f * px, 0, -0.7f * px, w, 0};
    }
    int calls = 0;
};

// A fitted label's size follows its font, its samples and its box; the samples' ink is measured
// once for each font and set of samples, not once a frame.
TEST(LabelFit, FittedSizeFollowsFontSamplesAndBox) {
    FontWidths metrics;
    Engine e;
    e.services.metrics = &metrics;
    Label* l = nullptr;
    e.load([&](Scene& s) {
        Node* n = s.root()->createChild("Digits");
        n->setRect(0, 0, 200, 400);
        l = n->add<Label>("12");
        l->setFit({"88"}, 1.0f, 1.0f);
    });
    EXPECT_FLOAT_EQ(l->effectiveFontSize(), 200.0f);  // two half-em digits across 200 px
    e.frames(3);
    const int measured = metrics.calls;
    EXPECT_FLOAT_EQ(l->effectiveFontSize(), 200.0f);
    EXPECT_EQ(metrics.calls, measured);

    struct Step {
        const char* what;
        std::function<void()> change;
        float size;
    };
    const Step steps[] = {
        {"a wider font", [&] { l->setFont("Wide"); }, 100.0f},
        {"another text in it", [&] { l->setText("1234"); }, 100.0f},
        {"longer samples", [&] { l->setFit({"8888"}, 1.0f, 1.0f); }, 50.0f},
        {"the narrow font again", [&] { l->setFont(""); }, 100.0f},
        {"a wider box", [&] { l->node()->setRect(0, 0, 400, 400); }, 200.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_FLOAT_EQ(l->effectiveFontSize(), s.size);
    }
}

}  // namespace
}  // namespace grove::test
