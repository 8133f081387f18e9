/*
 * Drives taps, drags, wheel, keys and typed text through a running engine and checks which
 * component answers and what it then shows. Pointer, wheel, key and text events wait in a queue
 * until a frame handles them, so a test sends them and runs a frame before it reads what they did;
 * tap() needs no frame after it. The first tests log clicks in a shared fixture, later ones
 * measure scroll offsets or record the hooks that are called. The last ones search the frame's
 * display list for a button's veil and a text field's caret.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "TestServices.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/TextInput.hpp"
#include "platform/headless/RecordingHost.hpp"

namespace grove::test {
namespace {

using Type = PointerEvent::Type;

// Engine and click log for the tap tests. Google Test builds a new fixture for each test, so
// neither the scene nor `clicks` carries over; within a test `clicks` grows until tapAt() or the
// test itself clears it.
class Input : public ::testing::Test {
protected:
    // A button that writes its name into `clicks` when tapped.
    Node* button(Node* parent, const std::string& name, RectF r) {
        // `r` is relative to the parent, not to the screen.
        Node* n = parent->createChild(name);
        n->setRect(r.x, r.y, r.w, r.h);
        n->add<Button>()->bind(n, [this](Node& target, int) { clicks.push_back(target.name()); });
        return n;
    }
    // Clears the log first, so the answer holds the clicks of this tap alone; an empty list means
    // that no button took it.
    std::vector<std::string> tapAt(Vec2 p) {
        clicks.clear();
        e.tap(p);
        return clicks;
    }

    Engine e;
    std::vector<std::string> clicks;
};

using Names = std::vector<std::string>;

TEST_F(Input, TopmostButtonGetsTheTap) {
    Node* front = nullptr;
    e.load([&](Scene& s) {
        Node* back = button(s.root(), "Back", {100, 100, 200, 200});
        button(back, "Inner", {90, 90, 60, 60});  // (190,190)-(250,250) on screen
        front = button(s.root(), "Front", {200, 200, 200, 200});
    });
    // (220, 220) lies in all three buttons: on both axes Back spans 100 to 300, Inner 190 to 250
    // and Front 200 to 400. (195, 195) is just short of Front, which leaves Inner over Back.
    struct Case {
        Vec2 at;
        Names expected;
    };
    const Case cases[] = {
        {{150, 150}, {"Back"}},
        {{195, 195}, {"Inner"}},   // a child lies on top of its parent
        {{220, 220}, {"Front"}},   // a later sibling's subtree lies on top of an earlier one's
        {{350, 350}, {"Front"}},
        {{50, 50}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(tapAt(c.at), c.expected);
    }
    // With Front hidden the same point falls to Inner, the next one down, and not to Back, which
    // holds it too.
    front->setActive(false);
    EXPECT_EQ(tapAt({220, 220}), Names{"Inner"});
}

TEST_F(Input, ShownMaskBlocksWhatLiesBelowIt) {
    Node* mask = nullptr;
    e.load([&](Scene& s) {
        button(s.root(), "Under", {100, 100, 100, 100});
        mask = s.root()->createChild("Mask");
        mask->fill();
        mask->setBlocksPointer(true);
        button(mask, "Close", {400, 100, 50, 50});  // a button on the mask itself still works
    });
    EXPECT_EQ(tapAt({150, 150}), Names{});
    EXPECT_EQ(tapAt({420, 120}), Names{"Close"});
    // Hiding the mask takes its child Close out of hit testing as well, so the second point then
    // finds nothing.
    mask->setActive(false);
    EXPECT_EQ(tapAt({150, 150}), Names{"Under"});
    EXPECT_EQ(tapAt({420, 120}), Names{});
}

TEST_F(Input, AClickNeedsPressAndReleaseOnTheSameButton) {
    Node* b = nullptr;
    e.load([&](Scene& s) {
        b = button(s.root(), "B", {100, 100, 100, 100});
        button(s.root(), "Other", {300, 100, 100, 100});
    });
    // `off` lies on no button. `other` lies on the second one, which must not take a release whose
    // press began on B.
    const Vec2 on{150, 150}, off{600, 400}, other{350, 150};
    struct Case {
        const char* name;
        std::vector<PointerEvent> gesture;
        Names expected;
    };
    // Wandering off does not end the press here, since no scroll view above takes the drag: where
    // the release lands decides.
    const Case cases[] = {
        {"tap", {{Type::Press, on}, {Type::Release, on}}, {"B"}},
        {"release elsewhere", {{Type::Press, on}, {Type::Release, off}}, {}},
        {"release on another button", {{Type::Press, on}, {Type::Release, other}}, {}},
        {"press elsewhere", {{Type::Press, off}, {Type::Release, on}}, {}},
        {"wander off and back", {{Type::Press, on}, {Type::Drag, off}, {Type::Drag, on}, {Type::Release, on}}, {"B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        // The whole gesture is queued and then handled in a single frame, in the order sent.
        // Wherever the release lands, B must not stay pressed.
        for (auto& ev : c.gesture) e.rt.pointer(ev);
        e.frame();
        EXPECT_EQ(clicks, c.expected);
        EXPECT_FALSE(b->get<Button>()->pressed());
    }
    // Press and release go into separate frames here: handled in one, pressed() would already be
    // false again when read.
    e.press(on);
    e.frame();
    EXPECT_TRUE(b->get<Button>()->pressed());
    e.release(on);
    e.frame();
    EXPECT_FALSE(b->get<Button>()->pressed());
}

// Clip ends at 100 on both axes while B spans 50 to 150. (125, 125) is past both edges and (75,
// 125) past the bottom one only, so a cut that looked at x alone would fail the last check.
TEST_F(Input, ClippingParentCutsItsChildrensHitArea) {
    e.load([&](Scene& s) {
        Node* clip = s.root()->createChild("Clip");
        clip->setRect(0, 0, 100, 100);
        clip->setClipChildren(true);
        button(clip, "B", {50, 50, 100, 100});
    });
    EXPECT_EQ(tapAt({75, 75}), Names{"B"});
    EXPECT_EQ(tapAt({125, 125}), Names{});
    EXPECT_EQ(tapAt({75, 125}), Names{});
}

// Target for a button's int handler. It keeps the arguments in the order they arrive, so a wrong
// or repeated call shows.
struct Chooser : Component {
    std::vector<int> chosen;
    void choose(int v) { chosen.push_back(v); }
};

TEST_F(Input, ButtonPassesItsFixedArgument) {
    Chooser* chooser = nullptr;
    e.load([&](Scene& s) {
        chooser = s.root()->createChild("Chooser")->add<Chooser>();
        for (int i = 0; i < 3; ++i) {
            Node* n = s.root()->createChild("Choice" + std::to_string(i));
            // Choice i starts at x = 100 * i and carries 10 + i: a tap at x 150 hits Choice1 and
            // passes 11, one at 250 hits Choice2 and passes 12.
            n->setRect(100.0f * i, 0, 100, 100);
            auto* b = n->add<Button>();
            b->setArgument(10 + i);
            b->bindInt(chooser->node(), &Chooser::choose);
        }
    });
    e.tap({150, 50});
    e.tap({250, 50});
    EXPECT_EQ(chooser->chosen, (std::vector<int>{11, 12}));
}

TEST_F(Input, OnGUISeesEveryEventEvenUnderAMask) {
    std::vector<Type> seen, seenHidden;
    e.load([&](Scene& s) {
        button(s.root(), "B", {100, 100, 100, 100});
        // Watcher is given no rectangle and comes before the mask, so it does not get these events
        // by being hit: they reach it apart from hit testing.
        s.root()->createChild("Watcher")->add<Probe>(e.journal, "w")->onPointer =
            [&](Probe&, const PointerEvent& ev) { seen.push_back(ev.type); };
        // An inactive node is left out even of this.
        Node* hidden = s.root()->createChild("Hidden");
        hidden->setActive(false);
        hidden->add<Probe>(e.journal, "h")->onPointer = [&](Probe&, const PointerEvent& ev) {
            seenHidden.push_back(ev.type);
        };
        // Added last and so on top. It keeps the press from B, which is why `clicks` stays empty
        // although the gesture begins and ends on B.
        Node* mask = s.root()->createChild("Mask");
        mask->fill();
        mask->setBlocksPointer(true);
    });
    e.press({150, 150});
    e.drag({160, 150});
    e.release({160, 150});
    e.frame();
    EXPECT_EQ(seen, (std::vector<Type>{Type::Press, Type::Drag, Type::Release}));
    EXPECT_TRUE(seenHidden.empty());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Input, DragInAScrollViewScrollsAndCancelsThePress) {
    // A 200x300 view over 1000 px of content; the row button is at y 80..120 before scrolling.
    struct Case {
        const char* name;
        float dragTo;  // y of the drag and the release, from a press at y 100
        float offset;
        bool clicked;
    };
    // The offset is the distance dragged up from the press, held between 0 and content minus view,
    // 1000 - 300 = 700. From 100 to 40 gives 60, with nothing taken off for the threshold; to
    // -2000 would give 2100 and stops at 700. Dragging down at the top moves nothing, yet it still
    // counts as a scroll and costs the button its click.
    const Case cases[] = {
        {"drag up", 40, 60, false},
        {"jitter below the drag threshold", 95, 0, true},
        {"drag down at the top stays at the top", 200, 0, false},
        {"far past the end stops at the end", -2000, 700, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so that no offset or held press reaches the next one.
        Engine fresh;
        Node* row = nullptr;
        ScrollView* view = nullptr;
        bool clicked = false;
        fresh.load([&](Scene& s) {
            Node* v = s.root()->createChild("View");
            v->setRect(0, 0, 200, 300);
            view = v->add<ScrollView>();
            Node* content = v->createChild("Content");
            row = content->createChild("Row");
            // Anchored to both sides, the row takes the full width; the offsets fix its top at 80
            // and its bottom at 120.
            row->setAnchors(0, 0, 1, 0);
            row->setOffsets(0, 80, 0, 120);
            row->add<Button>()->bind(row, [&](Node&, int) { clicked = true; });
            view->setContentHeight(1000);
        });
        fresh.press({100, 100});
        fresh.frame();
        // Two steps, in the first case to y 70 and then to 40. The offset must come out as 60, not
        // 30 + 60, so distances from the press must not be added up.
        fresh.drag({100, (100 + c.dragTo) / 2});
        fresh.drag({100, c.dragTo});
        fresh.frame();
        EXPECT_EQ(row->get<Button>()->pressed(), c.clicked);  // still held only when not scrolling
        fresh.release({100, c.dragTo});
        fresh.frame();
        EXPECT_FLOAT_EQ(view->scrollOffset(), c.offset);
        EXPECT_FLOAT_EQ(row->worldBounds().y, 80 - c.offset);
        EXPECT_EQ(clicked, c.clicked);
    }
}

// The view shows y 100 to 200. Row lies at 150 to 190 within the content, so on screen at 250 to
// 290 before scrolling and at 150 to 190 once scrolled by 100.
TEST_F(Input, ScrolledContentIsNotHitOutsideTheView) {
    Node* row = nullptr;
    e.load([&](Scene& s) {
        Node* v = s.root()->createChild("View");
        v->setRect(0, 100, 200, 100);
        auto* view = v->add<ScrollView>();
        Node* content = v->createChild("Content");
        row = button(content, "Row", {0, 150, 200, 40});  // below the view until scrolled
        row->setAnchors(0, 0, 1, 0);
        row->setOffsets(0, 150, 0, 190);
        view->setContentHeight(400);
    });
    EXPECT_EQ(tapAt({100, 270}), Names{});  // drawn there, but cut off by the view
    e.find("View")->get<ScrollView>()->scrollTo(100);
    EXPECT_EQ(tapAt({100, 170}), Names{"Row"});
}

// An outer 400x300 view over 2000 px holding, at y 50..250, an inner 300x200 view over 600 px.
struct NestedViews {
    ScrollView *outer = nullptr, *inner = nullptr;
    Node* mask = nullptr;
    explicit NestedViews(Engine& e) {
        e.load([&](Scene& s) {
            Node* o = s.root()->createChild("Outer");
            o->setRect(0, 0, 400, 300);
            outer = o->add<ScrollView>();
            Node* content = o->createChild("Content");
            Node* i = content->createChild("Inner");
            i->setRect(0, 50, 300, 200);
            inner = i->add<ScrollView>();
            Node* row = i->createChild("InnerContent")->createChild("Row");
            row->setRect(0, 0, 300, 40);
            // With a button here, a wheel event over the row starts at a widget that does not
            // scroll, and the view has to be found among the nodes above it.
            row->add<Button>();
            // The furthest offsets are 600 - 200 = 400 for the inner view and 2000 - 300 = 1700
            // for the outer one.
            inner->setContentHeight(600);
            outer->setContentHeight(2000);
            mask = s.root()->createChild("Mask");
            // Hidden and off to the side until a test moves it over the views and shows it; as a
            // later sibling of Outer it then lies on top.
            mask->setRect(600, 0, 400, 500);
            mask->setBlocksPointer(true);
            mask->setActive(false);
        });
        e.frame();
    }
};

TEST(Wheel, ScrollsTheViewUnderThePointerAndHandsItOnAtTheEnd) {
    struct Case {
        const char* name;
        float innerStart;
        Vec2 at;
        float notches;
        float inner, outer;  // offsets once the glide is over
    };
    // A notch is worth 48 px: 100 - 4 * 48 is held at 0, and 350 + 2 * 48 = 446 at 400. In that
    // second case the outer view stays at 0, so a view that can still move a little keeps the
    // whole event and hands on no remainder. Only one already at its end passes the wheel
    // outwards.
    const Case cases[] = {
        {"a notch over a row of the inner view scrolls it a step", 0, {100, 60}, 1, 48, 0},
        {"three notches are three steps", 0, {100, 60}, 3, 144, 0},
        {"back past the top stops at the top", 100, {100, 60}, -4, 0, 0},
        {"past the end stops at the end", 350, {100, 60}, 2, 400, 0},
        {"at the end the view around it takes the wheel", 400, {100, 60}, 1, 400, 48},
        {"beside the inner view the outer one scrolls", 0, {350, 60}, 1, 0, 48},
        {"outside every view nothing scrolls", 0, {500, 60}, 1, 0, 0},
        {"a touchpad's fraction of a notch", 0, {100, 60}, 0.25f, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        NestedViews v(e);
        v.inner->scrollTo(c.innerStart);
        e.rt.wheel({c.at, c.notches});
        e.run(0.5);
        EXPECT_FLOAT_EQ(v.inner->scrollOffset(), c.inner);
        EXPECT_FLOAT_EQ(v.outer->scrollOffset(), c.outer);
        // A glide that still counted as playing would keep the host drawing frames for nothing.
        EXPECT_FALSE(e.rt.animating());
    }
}

TEST(Wheel, ANotchGlidesWhileATouchpadMovesAtOnce) {
    Engine e;
    NestedViews v(e);
    e.rt.wheel({{100, 60}, 2});
    EXPECT_EQ(e.rt.idleDelay(), 0);  // queued input is handled at once
    e.frame();
    const float first = v.inner->scrollOffset();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 48);  // on its way, not there in one frame
    EXPECT_TRUE(e.rt.animating());
    e.frame();
    EXPECT_GT(v.inner->scrollOffset(), first);
    e.run(0.3);
    EXPECT_FLOAT_EQ(v.inner->scrollOffset(), 96);
    EXPECT_FALSE(e.rt.animating());  // the glide ends: the runtime can sleep again

    // A fraction of a notch skips the glide: 96 - 0.5 * 48 = 72, all of it within one frame.
    e.rt.wheel({{100, 60}, -0.5f});
    e.frame();
    EXPECT_FLOAT_EQ(v.inner->scrollOffset(), 72);

    // A drag takes over from a glide under way.
    e.rt.wheel({{100, 60}, 3});
    e.frame();
    // The glide was on its way from 72 to 72 + 3 * 48 = 216. scrollTo() must drop that target, or
    // the view would move off 10 again during the run.
    v.inner->scrollTo(10);
    e.run(0.3);
    EXPECT_FLOAT_EQ(v.inner->scrollOffset(), 10);
}

TEST(Wheel, AShownMaskKeepsItFromTheViewsBelow) {
    Engine e;
    NestedViews v(e);
    // Now over both views. Without the mask this notch would move the inner one by 48.
    v.mask->setRect(0, 0, 1000, 500);
    v.mask->setActive(true);
    e.rt.wheel({{100, 60}, 1});
    e.run(0.3);
    EXPECT_EQ(v.inner->scrollOffset(), 0);
    EXPECT_EQ(v.outer->scrollOffset(), 0);
}

}  // namespace
}  // namespace grove::test

namespace grove::test {
namespace {

// Takes the keys it is given in `wanted` and records every key it is offered.
struct KeyTaker : Component {
    std::vector<Key> wanted, offered;
    // Notes the key before it decides, so `offered` also shows the keys it let pass.
    bool onKey(Key k) override {
        offered.push_back(k);
        return std::find(wanted.begin(), wanted.end(), k) != wanted.end();
    }
};

TEST(Keys, GoToTheFirstComponentThatTakesThemAndTheRestToTheHost) {
    Engine e;
    KeyTaker *first = nullptr, *second = nullptr, *hidden = nullptr;
    e.load([&](Scene& s) {
        Node* h = s.root()->createChild("Hidden");
        hidden = h->add<KeyTaker>();
        hidden->wanted = {Key::Escape, Key::Return};
        h->setActive(false);
        first = s.root()->createChild("First")->add<KeyTaker>();
        first->wanted = {Key::Escape};
        second = s.root()->createChild("Second")->add<KeyTaker>();
        second->wanted = {Key::Escape, Key::Return};
    });
    e.frame();
    // Escape stops at First. Return passes First and stops at Second. Quit is refused by both and
    // is left for the host.
    for (Key k : {Key::Escape, Key::Return, Key::Quit}) e.rt.key(k);
    e.frame();
    EXPECT_EQ(first->offered, (std::vector<Key>{Key::Escape, Key::Return, Key::Quit}));
    EXPECT_EQ(second->offered, (std::vector<Key>{Key::Return, Key::Quit}));
    EXPECT_TRUE(hidden->offered.empty());
    // Reading the unhandled keys also removes them, so the second call finds none.
    EXPECT_EQ(e.rt.takeUnhandledKeys(), std::deque<Key>{Key::Quit});
    EXPECT_TRUE(e.rt.takeUnhandledKeys().empty());
}

// A component of none of the engine's widget types, recording what the runtime's hooks tell it:
// the runtime reaches pointer targets, scroll containers, the focused node and animations
// through Component alone.
struct Gadget : Component {
    // Hooks in the order they were called. Tests compare the whole list, so an extra call fails as
    // much as a missing one.
    std::vector<std::string> calls;
    // Whether it accepts drags and wheel turns, as a container that can move would.
    bool scrolls = false;
    int framesLeft = 0;
    Gadget() { setAnimates(); }
    bool takesPointer() const override { return true; }
    void onPress() override { calls.push_back("press"); }
    void onPressCancelled() override { calls.push_back("cancel"); }
    void onRelease(bool cancelled) override { calls.push_back(cancelled ? "release cancelled" : "release"); }
    void onTap() override { calls.push_back("tap"); }
    // Writes a line only when it accepts, so a refusal leaves no trace; onWheel() writes its line
    // before it answers either way.
    bool startDragScroll() override {
        if (scrolls) calls.push_back("scroll");
        return scrolls;
    }
    void dragScroll(float dy) override { calls.push_back("by " + std::to_string(int(dy))); }
    bool onWheel(float n) override {
        calls.push_back("wheel " + std::to_string(int(n)));
        return scrolls;
    }
    void onFocusedText(const std::string& t) override { calls.push_back("text " + t); }
    bool onFocusedKey(Key) override {
        calls.push_back("key");
        return true;
    }
    void loseFocus() override { calls.push_back("lose focus"); }
    // Answers true as many times as `framesLeft` said: 2 gives true, true, false. The count then
    // runs on below zero, and setting it anew makes the gadget play again.
    bool advanceAnimation(double) override { return framesLeft-- > 0; }
};

TEST(Hooks, TheRuntimeReachesAnyComponentThroughThem) {
    Engine e;
    Gadget *outer = nullptr, *inner = nullptr;
    Node* innerNode = nullptr;
    e.load([&](Scene& s) {
        Node* o = s.root()->createChild("Outer");
        o->setRect(0, 0, 400, 400);
        outer = o->add<Gadget>();
        outer->scrolls = true;
        innerNode = o->createChild("Inner");
        innerNode->setRect(100, 100, 100, 100);
        inner = innerNode->add<Gadget>();
    });
    e.frame();
    e.tap({150, 150});
    // The release comes before the tap. Outer takes the pointer too and holds the point, but the
    // press belongs to the topmost node alone.
    EXPECT_EQ(inner->calls, (Names{"press", "release", "tap"}));
    EXPECT_TRUE(outer->calls.empty());

    // Released off the node: no tap. Dragged: the scroll container above takes it.
    inner->calls.clear();
    e.press({150, 150});
    e.release({350, 350});
    e.frame();
    EXPECT_EQ(inner->calls, (Names{"press", "release"}));
    inner->calls.clear();
    e.press({150, 150});
    e.drag({150, 120});
    e.drag({150, 100});
    e.release({150, 100});
    e.frame();
    // Inner loses its press once Outer takes the drag. It is still told of the release, marked as
    // cancelled, and no tap follows.
    EXPECT_EQ(inner->calls, (Names{"press", "cancel", "release cancelled"}));
    // dragScroll() gets the distance from the press, not from the last drag: 120 - 150 = -30, then
    // 100 - 150 = -50. Outer's log has not been cleared since the first tap, so this also shows
    // that the release at (350, 350), which lies on Outer, told it nothing.
    EXPECT_EQ(outer->calls, (Names{"scroll", "by -30", "by -50"}));

    // The wheel goes outwards until one moves.
    inner->calls.clear();
    outer->calls.clear();
    e.rt.wheel({{150, 150}, 2});
    e.frame();
    EXPECT_EQ(inner->calls, (Names{"wheel 2"}));
    EXPECT_EQ(outer->calls, (Names{"wheel 2"}));

    // The focused node gets text and keys first; a tap elsewhere takes its focus.
    inner->calls.clear();
    e.scene().setFocus(innerNode);
    e.rt.text("a");
    e.rt.key(Key::Return);
    e.frame();
    // This point is on Outer but outside Inner, which ends at 200.
    e.tap({350, 350});
    EXPECT_EQ(inner->calls, (Names{"text a", "key", "lose focus"}));
    // Return is not left for the host, because onFocusedKey() returned true.
    EXPECT_TRUE(e.rt.takeUnhandledKeys().empty());

    // An animation keeps the host drawing frames while it says it plays.
    inner->framesLeft = 2;
    // This frame uses up the first of the two, the next frame the second; the one after that gets
    // false, and the host may rest.
    e.frame();
    EXPECT_TRUE(e.rt.animating());
    e.frames(2);
    EXPECT_FALSE(e.rt.animating());
}

}  // namespace
}  // namespace grove::test

namespace grove::test {
namespace {

// The veil a button lays over itself, as the frame's display list has it (nullopt: none).
std::optional<DisplayItem> veilOf(Engine& e, const Node* n) {
    // A local host per call. The item is returned by value, since the list it comes from goes away
    // with the host.
    RecordingHost screen(1000, 500);
    e.rt.redraw(screen);
    // An item's id is the address of the component that drew it. A button lists an item only for
    // its veil, so finding its id means that a veil is shown.
    for (const DisplayItem& i : screen.list())
        if (i.id == n->get<Button>()) return i;
    return std::nullopt;
}

TEST(ButtonLook, HeldButtonsShowPressedAndPointedAtOnesHover) {
    Engine e;
    Node* b = nullptr;
    Node* other = nullptr;
    e.load([&](Scene& s) {
        b = s.root()->createChild("B");
        b->setRect(100, 100, 200, 80);
        // The veil has to take its corner radius from this image on the same node.
        b->add<Image>(Color{0.2f, 0.2f, 0.2f, 1})->setCornerRadius(40);
        b->add<Button>();
        other = s.root()->createChild("Other");
        other->setRect(500, 100, 100, 100);
        other->add<Button>();
    });
    e.frame();
    EXPECT_FALSE(veilOf(e, b)) << "at rest";

    e.press({150, 140});
    e.frame();
    const std::optional<DisplayItem> held = veilOf(e, b);
    ASSERT_TRUE(held) << "held";
    EXPECT_EQ(held->color, Button::PressedVeil);
    EXPECT_EQ(held->cornerRadius, 40) << "the button's own shape";
    EXPECT_FALSE(veilOf(e, other));
    e.drag({160, 140});
    e.frame();
    EXPECT_TRUE(veilOf(e, b)) << "still held while the finger stays";
    e.release({160, 140});
    e.frame();
    EXPECT_FALSE(veilOf(e, b)) << "let go";

    // A press that turns into a scroll is no longer a press of the button.
    e.press({150, 140});
    e.frame();
    // Calls the hook directly, with no scroll view in the scene; the veil must be gone at the next
    // redraw, without a frame in between.
    b->get<Button>()->onPressCancelled();
    EXPECT_FALSE(veilOf(e, b)) << "cancelled";
    // Ends the gesture that is still open, so the hover checks start with nothing held.
    e.release({150, 140});
    e.frame();

    // Hover: only the button under a desktop pointer, until it moves off or leaves the window.
    e.rt.hover(Vec2{150, 140});
    e.frame();
    ASSERT_TRUE(veilOf(e, b));
    EXPECT_EQ(veilOf(e, b)->color, Button::HoverVeil);
    // One event moves the pointer from B to Other, so one veil must go and the other come within
    // the same frame.
    e.rt.hover(Vec2{550, 150});
    e.frame();
    EXPECT_FALSE(veilOf(e, b));
    EXPECT_TRUE(veilOf(e, other));
    e.rt.hover(std::nullopt);
    e.frame();
    EXPECT_FALSE(veilOf(e, other));
    // Hovering neither taps nor presses.
    int taps = 0;
    b->get<Button>()->bind(b, [&](Node&, int) { ++taps; });
    e.rt.hover(Vec2{150, 140});
    e.frame();
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(b->get<Button>()->pressed());
}

}  // namespace
}  // namespace grove::test

namespace grove::test {
namespace {

// The field's text is drawn by its Label under the label's own id, so an item with the field's id
// is the caret.
bool caretDrawn(Engine& e, const TextInput* field) {
    RecordingHost screen(1000, 500);
    e.rt.redraw(screen);
    for (const DisplayItem& i : screen.list())
        if (i.id == field) return true;
    return false;
}

TEST(TextCaret, TheFocusedFieldBlinksACaretAndAnUnfocusedOneLetsTheLoopSleep) {
    Engine e;
    TextInput* field = nullptr;
    e.load([&](Scene& s) {
        Node* n = s.root()->createChild("Field");
        n->setRect(100, 100, 400, 60);
        n->add<Label>()->setAlign(HAlign::Left, VAlign::Middle);
        field = n->add<TextInput>();
    });
    e.frame();
    EXPECT_FALSE(caretDrawn(e, field));
    EXPECT_FALSE(e.rt.animating()) << "nothing to blink: the loop sleeps";

    // The tap gives the field its focus; the text sent after it goes to whatever is focused.
    e.tap({150, 130});
    e.rt.text("0101");
    e.frame();
    EXPECT_EQ(e.find("Field")->get<Label>()->text(), "0101") << "the caret is drawn, not written into the text";
    std::vector<bool> seen;
    // Six looks half a second apart. With the caret on for half a second and off for the next,
    // three of them find it.
    for (int i = 0; i < 6; ++i) {
        seen.push_back(caretDrawn(e, field));
        EXPECT_TRUE(e.rt.animating()) << "frames keep coming while it blinks";
        // The host may sleep until the caret next changes but no longer, or the blink would fall
        // behind.
        EXPECT_LE(e.rt.idleDelay(), 0.5);
        e.run(0.5);
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 3) << "on half the time";
    // Three of six could also mean three on and then three off; neighbours that differ rule that
    // out.
    EXPECT_NE(seen[0], seen[1]);

    field->blur();
    e.frame();
    EXPECT_FALSE(caretDrawn(e, field));
    EXPECT_FALSE(e.rt.animating());
}

}  // namespace
}  // namespace grove::test
