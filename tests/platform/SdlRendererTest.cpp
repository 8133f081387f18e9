// The renderer, seen through screenshots of an offscreen window.
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "SdlTestStage.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "platform/sdl/SdlRenderer.hpp"

namespace grove {
namespace {

using testing::Rgb;
using testing::Shot;
using testing::Stage;

// Screenshot colours have whole channels from 0 to 255, while the scene's Color has fractions from
// 0 to 1, so {1, 0, 0, 1} in a builder is Red in a probe.
const Rgb Black{0, 0, 0}, White{255, 255, 255}, Red{255, 0, 0}, Green{0, 255, 0}, Blue{0, 0, 255};

// The rectangle is in the parent's coordinates. The node comes back rather than its Image, so a
// caller can chain a turn or a scale, or reach the picture with get<Image>().
Node* box(Node* parent, float x, float y, float w, float h, Color c) {
    Node* n = parent->createChild("box");
    n->setRect(x, y, w, h);
    n->add<Image>(c);
    return n;
}

// One pixel of the screenshot and the colour it must have, compared through near(), so blended
// values need not match to the last step.
struct Probe {
    int x, y;
    Rgb expected;
};

// The builder receives the scene node to fill. The name goes into the failure message, since all
// cases run inside one test.
struct ShapeCase {
    const char* name;
    Stage::Builder build;
    std::vector<Probe> probes;
};

TEST(SdlRenderer, ShapesCoverWhatTheLayoutSays) {
    // Probes sit on both sides of an edge where they can. A rectangle covers its first pixel and
    // stops before its far edge: x 20 with width 50 covers 20 to 69, so 69 is Red and 70 is Black.
    const std::vector<ShapeCase> cases = {
        {"flat rectangle",
         [](Node* s) { box(s, 20, 10, 50, 30, {1, 0, 0, 1}); },
         {{20, 10, Red}, {69, 39, Red}, {19, 20, Black}, {70, 20, Black}, {40, 9, Black}, {40, 40, Black}}},
        {"alpha blends over what is below",
         [](Node* s) {
             box(s, 0, 0, 100, 100, {0, 0, 1, 1});
             // Overlaps the blue box from x 50 to 99 and bare black from 100 to 149. Half white
             // over blue gives 128, 128, 255; over black it gives 128 in each channel.
             box(s, 50, 0, 100, 100, {1, 1, 1, 0.5f});
         },
         {{25, 50, Blue}, {75, 50, {128, 128, 255}}, {125, 50, {128, 128, 128}}}},
        {"a shade over a panel darkens the panel and what lies on it alike",
         [](Node* s) {
             Node* panel = box(s, 0, 0, 160, 100, {0.5f, 0.5f, 0.5f, 1});
             panel->get<Image>()->setCornerRadius(10);
             box(s, 60, 30, 40, 40, {1, 1, 1, 1});
             // Same rectangle and radius as the panel, so the shade's corners match the panel's
             // and pixel 0,0 stays black. Half black takes the panel from 128 to 64 and the white
             // box from 255 to 128.
             box(s, 0, 0, 160, 100, {0, 0, 0, 0.5f})->get<Image>()->setCornerRadius(10);
         },
         {{20, 50, {64, 64, 64}}, {80, 10, {64, 64, 64}}, {80, 50, {128, 128, 128}}, {0, 0, Black}}},
        {"later children lie on top",
         [](Node* s) {
             Node* p = box(s, 10, 10, 100, 100, {1, 0, 0, 1});
             // Placed relative to its parent: 10 + 20 puts it at 30 to 49 on the screen, so 35,35
             // is Green while 15,15 still shows the parent.
             box(p, 20, 20, 20, 20, {0, 1, 0, 1});
         },
         {{15, 15, Red}, {35, 35, Green}}},
        {"a clipping parent cuts its child at its edge",
         [](Node* s) {
             Node* p = s->createChild("clip");
             p->setRect(50, 50, 40, 40);
             p->setClipChildren(true);
             // Without clipping the child would cover 20 to 119 both ways. The parent cuts it to
             // 50 to 89, so every Black probe here is a place the child would otherwise paint.
             box(p, -30, -30, 100, 100, {0, 1, 0, 1});
         },
         {{50, 50, Green}, {89, 89, Green}, {49, 60, Black}, {60, 49, Black}, {90, 60, Black}, {60, 90, Black}}},
        {"scaleY 0.5 about a pivot at the bottom keeps the lower half",
         [](Node* s) {
             Node* n = box(s, 20, 20, 60, 60, {0, 0, 1, 1});
             // Pivot y 1 is the bottom edge, which stays at y 80 while the height shrinks from 60
             // to 30. The box then covers 50 to 79, so 51 is Blue and 48 is Black.
             n->setPivot(0.5f, 1);
             n->setScale(1, 0.5f);
         },
         {{50, 51, Blue}, {50, 79, Blue}, {50, 48, Black}, {50, 25, Black}, {50, 81, Black}}},
        {"a negative scale draws nothing",
         [](Node* s) { box(s, 20, 20, 60, 60, {0, 0, 1, 1})->setScale(-1, 1); },
         {{50, 50, Black}}},
        {"a turn of 90 degrees stands a bar upright",
         [](Node* s) { box(s, 60, 50, 80, 20, {1, 1, 1, 1})->setRotation(90); },
         {{100, 25, White}, {100, 95, White}, {70, 60, Black}, {130, 60, Black}}},
        {"a half radial fill covers the right half from 12 o'clock",
         [](Node* s) {
             Node* n = box(s, 100, 20, 60, 60, {1, 1, 1, 1});
             // The sector turns about the box's centre at 130,50. Half of it reaches the
             // right-hand corners at 158,22 and 158,78 as well, so the fill is cut from the
             // rectangle and not from a circle inside it.
             n->get<Image>()->setRadialFill(true);
             n->get<Image>()->setFillAmount(0.5f);
         },
         {{140, 50, White}, {158, 22, White}, {158, 78, White}, {131, 30, White}, {120, 50, Black}, {102, 22, Black},
          {102, 78, Black}}},
        {"rounded corners leave the corner pixels out",
         [](Node* s) { box(s, 20, 20, 80, 60, {1, 1, 1, 1})->get<Image>()->setCornerRadius(20); },
         {{20, 20, Black}, {99, 79, Black}, {99, 20, Black}, {20, 79, Black}, {60, 50, White}, {20, 50, White},
          {60, 20, White}, {27, 27, White}}},
        {"what lies under rounded corners shows through them",
         [](Node* s) {
             // A red ground tells corners that are left out from corners painted black, which the
             // case before, on a black window, cannot do.
             box(s, 0, 0, 200, 120, {1, 0, 0, 1});
             box(s, 20, 20, 80, 60, {1, 1, 1, 1})->get<Image>()->setCornerRadius(20);
         },
         {{20, 20, Red}, {99, 79, Red}, {60, 50, White}, {20, 50, White}, {10, 10, Red}}},
        {"a rounded card folded to half height keeps its flat middle",
         [](Node* s) {
             Node* n = box(s, 20, 20, 80, 60, {1, 1, 1, 1});
             n->get<Image>()->setCornerRadius(10);
             // Folded about its bottom the card covers y 50 to 79, and the corner radius shrinks
             // to 5 in height. At y 65 the left edge is straight and so White, while 20,50 lies in
             // the folded corner.
             n->setPivot(0.5f, 1);
             n->setScale(1, 0.5f);
         },
         {{60, 65, White}, {20, 65, White}, {20, 50, Black}, {60, 45, Black}}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stage for each case, so no nodes, kept pixels or logged errors carry over from the
        // one before.
        Stage stage;
        stage.show(200, 120, c.build);
        const Shot shot = stage.shoot();
        // The size is asserted before the probes, because their coordinates mean nothing in a shot
        // of another size. A failed assertion ends the whole test, the remaining cases included.
        ASSERT_EQ(shot.w, 200);
        ASSERT_EQ(shot.h, 120);
        for (const Probe& p : c.probes)
            EXPECT_TRUE(shot.at(p.x, p.y).near(p.expected)) << "at " << p.x << "," << p.y << ": " << shot.at(p.x, p.y);
        EXPECT_TRUE(stage.log.errors().empty());
    }
}

// Bounding box of the pixels that are not dark, with x1 and y1 one past the last of them. The
// start values lose to the first inked pixel; with no ink x1 stays -1, which is what the tests
// check before they use the box.
struct Ink {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};
Ink inkOf(const Shot& s) {
    Ink k;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            if (!s.at(x, y).dark()) {
                k.x0 = std::min(k.x0, x);
                k.y0 = std::min(k.y0, y);
                // One past the pixel, so that x1 - x0 is the width: ink in columns 5 to 7 gives 5
                // and 8, a width of 3.
                k.x1 = std::max(k.x1, x + 1);
                k.y1 = std::max(k.y1, y + 1);
            }
    return k;
}

// Returns the Label, so callers can set size, colour or alignment; those who need to move or turn
// it go through node().
Label* label(Node* parent, float x, float y, float w, float h, const std::string& text, const std::string& font) {
    Node* n = parent->createChild("label");
    n->setRect(x, y, w, h);
    Label* l = n->add<Label>(text);
    l->setFont(font);
    return l;
}

// Digits on a panel under a shade come out as the plain blend of the shade over them would
// leave them, within two steps of 255 (the shaded colour is rounded before it is mixed with the
// coverage): flat and folded, in any colours. The plain blend is what a shade turned by a hair
// makes of it (inside its edges).
TEST(SdlRenderer, AShadeOverDigitsOnAPanelDarkensThemAsTheBlendWould) {
    struct Look {
        const char* name;
        Color digits, shade;
    };
    const Look looks[] = {{"black shade over light digits", {0.95f, 0.85f, 0.6f, 1}, {0, 0, 0, 0.45f}},
                          {"tinted shade over bright digits", {0.3f, 0.9f, 1, 1}, {0.2f, 0.3f, 0.4f, 0.3f}},
                          {"tinted shade over translucent digits", {0.3f, 0.9f, 1, 0.6f}, {0.2f, 0.3f, 0.4f, 0.3f}}};
    // Unfolded, and folded to 66 of the card's 120 pixels.
    const float folds[] = {1, 0.55f};
    for (const Look& look : looks)
        for (float fold : folds) {
            SCOPED_TRACE(std::string(look.name) + ", folded to " + std::to_string(fold));
            // Builds the same scene twice on separate stages. The argument changes nothing but the
            // tiny turn of the shade, so a difference between the two shots comes from how the
            // shade was drawn.
            auto draw = [&](bool plain) {
                Stage stage;
                stage.show(240, 140, [&](Node* s) {
                    // The card has no picture of its own. It carries the pivot and the scale, so
                    // panel, digits and shade fold together about the bottom edge at y 130.
                    Node* card = s->createChild("card");
                    card->setRect(20, 10, 200, 120);
                    card->setPivot(0.5f, 1);
                    card->setScale(1, fold);
                    Node* panel = box(card, 0, 0, 200, 120, {0.5f, 0.45f, 0.4f, 1});
                    panel->get<Image>()->setCornerRadius(12);
                    Label* l = label(card, 0, 0, 200, 120, "08", "Roboto Condensed:style=Bold");
                    l->setFontSize(100);
                    l->setColor(look.digits);
                    Node* shade = box(card, 0, 0, 200, 120, look.shade);
                    shade->get<Image>()->setCornerRadius(12);
                    // Over the shade's 200 pixels a turn of 0.05 degrees moves an edge by less
                    // than 0.2 pixels, so away from its edges the shade covers the same pixels as
                    // the unturned one.
                    if (plain) shade->setRotation(0.05f);
                });
                EXPECT_TRUE(stage.log.errors().empty());
                return stage.shoot();
            };
            const Shot shot = draw(false), plain = draw(true);
            ASSERT_EQ(shot.w, plain.w);
            ASSERT_EQ(shot.h, plain.h);
            int differing = 0, distinct = 0;
            // The shaded panel's own colour, taken four pixels above the card's bottom edge and
            // clear of the digits and of the rounded corners.
            const Rgb panel = plain.at(120, 126);
            // The card's top is at 130 - 120 * fold: 10 unfolded, 64 at 0.55. Four pixels are left
            // out on each side, because along the edges a turned shade may rightly differ.
            for (int y = int(130 - 120 * fold) + 4; y < 126; ++y)
                for (int x = 24; x < 216; ++x) {
                    differing += !shot.at(x, y).near(plain.at(x, y), 2);
                    // Counts the pixels that are neither panel nor black, which are the digits.
                    // Without this check two shots with no digits at all would agree, and the
                    // comparison would prove nothing.
                    distinct += !plain.at(x, y).near(panel, 8) && !plain.at(x, y).dark();
                }
            EXPECT_EQ(differing, 0);
            EXPECT_GT(distinct, 500) << "no digits drawn on the panel";
        }
}

TEST(SdlRenderer, DigitsAreCentredInTheirRectangleAndAlignedToItsSides) {
    Stage stage;
    Label* l = nullptr;
    stage.show(240, 120, [&](Node* s) {
        // The rectangle spans x 40 to 200 and y 20 to 100, which puts its middle at 120,60, the
        // point the ink is measured against.
        l = label(s, 40, 20, 160, 80, "08", "Roboto Condensed:style=Bold");
        l->setHeightFraction(0.8f);
    });
    Ink k = inkOf(stage.shoot());
    // Empty ink has x1 at -1 and x0 at a huge value, so the checks that follow make sense only
    // once something has been drawn.
    ASSERT_GT(k.x1, 0) << "no text drawn";
    EXPECT_GE(k.x0, 40);
    EXPECT_LE(k.x1, 200);
    EXPECT_NEAR((k.x0 + k.x1) / 2.0, 120, 2);
    EXPECT_NEAR((k.y0 + k.y1) / 2.0, 60, 2);  // the digits' middle, not the line box's
    EXPECT_GT(k.y1 - k.y0, 40);               // digits fill most of a 64-pixel size

    // The same label is realigned on the same stage, so these shots also show that a new alignment
    // is enough to have the text drawn again.
    l->setAlign(HAlign::Left, VAlign::Middle);
    k = inkOf(stage.shoot());
    EXPECT_NEAR(k.x0, 40, 4);
    l->setAlign(HAlign::Right, VAlign::Middle);
    k = inkOf(stage.shoot());
    EXPECT_NEAR(k.x1, 200, 4);
    EXPECT_TRUE(stage.log.errors().empty());
}

// Folded, turned or stretched, text keeps all its ink: none of it is left out of the drawing
// (its empty parts are skipped, its inked ones never).
TEST(SdlRenderer, FoldedTurnedAndStretchedTextKeepsAllItsInk) {
    Stage stage;
    Label* l = nullptr;
    stage.show(240, 240, [&](Node* s) {
        l = label(s, 20, 60, 200, 120, "80 4", "Roboto Condensed:style=Bold");
        l->setFontSize(90);
    });
    // The unposed text is the measure for all poses: the expected sizes below are worked out from
    // its ink and not from font metrics, which keeps them free of the font's own proportions.
    const Ink flat = inkOf(stage.shoot());
    ASSERT_GT(flat.x1, 0) << "no text drawn";
    const int w = flat.x1 - flat.x0, h = flat.y1 - flat.y0;
    Node* n = l->node();
    // A pose to apply and the ink size it should leave. A quarter turn swaps width and height; a
    // scale multiplies one of them.
    struct Case {
        const char* name;
        std::function<void()> pose;
        float w, h;
    };
    const Case cases[] = {
        {"folded to 40 % about its bottom", [&] { n->setPivot(0.5f, 1); n->setScale(1, 0.4f); }, float(w), h * 0.4f},
        {"stretched to 80 % across", [&] { n->setPivot(0.5f, 0.5f); n->setScale(0.8f, 1); }, w * 0.8f, float(h)},
        {"turned a quarter", [&] { n->setPivot(0.5f, 0.5f); n->setRotation(90); }, float(h), float(w)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Scale and rotation are put back so that poses do not pile up. The pivot is not, so each
        // pose has to set its own.
        n->setScale(1, 1);
        n->setRotation(0);
        c.pose();
        const Ink k = inkOf(stage.shootFresh());
        // Ink missing at an end of the text would make the box smaller than expected. Two pixels
        // of slack allow for edges that fall between pixels.
        EXPECT_NEAR(k.x1 - k.x0, c.w, 2);
        EXPECT_NEAR(k.y1 - k.y0, c.h, 2);
    }
}

TEST(SdlRenderer, TextFollowsTheWindowScaleAndWraps) {
    Stage stage;
    Label* l = nullptr;
    stage.show(300, 200, [&](Node* s) {
        Node* canvas = s->createChild("canvas");
        canvas->setRect(0, 0, 150, 100);
        // With the pivot at the top left corner the scale of 2 maps each point p to 2p, so the 150
        // by 100 canvas fills the 300 by 200 window. The label's 10 to 140 by 10 to 90 becomes 20
        // to 280 by 20 to 180.
        canvas->setPivot(0, 0);
        canvas->setScale(2, 2);
        l = label(canvas, 10, 10, 130, 80, "one two three four five six", "");
        l->setFontSize(14);
        l->setWrap(true);
        l->setAlign(HAlign::Left, VAlign::Top);
    });
    const Ink k = inkOf(stage.shoot());
    // Drawn at twice the size (28 pixels), within the scaled rectangle, on more than one line
    // (evened out, so not the full width: wider than the unscaled rectangle is what tells).
    EXPECT_GE(k.x0, 20);
    EXPECT_LE(k.x1, 280);
    // The unscaled label is only 130 wide, so ink wider than 150 cannot come from text laid out at
    // its plain size.
    EXPECT_GT(k.x1 - k.x0, 150);
    // One and a half times the drawn size is 42 pixels, more than a single line of 28 would ink.
    EXPECT_GT(k.y1 - k.y0, 28 * 3 / 2);
    EXPECT_LE(k.y1, 180);
}

TEST(SdlRenderer, GlyphsMissingFromAFontComeFromTheCaptionFont) {
    // Each call draws on a stage of its own, all of one size, so the shots can be compared whole.
    auto draw = [](const std::string& text, const std::string& font) {
        Stage stage;
        stage.show(160, 60, [&](Node* s) {
            Label* l = label(s, 0, 0, 160, 60, text, font);
            l->setFontSize(40);
            l->setAlign(HAlign::Left, VAlign::Top);
        });
        return stage.shoot();
    };
    const Shot caption = draw("时间", "");
    // Makes sure there is ink at all, since two blank shots would pass the equality check on the
    // next line.
    EXPECT_GT(caption.inked(0, 0, 160, 60), 100);
    EXPECT_TRUE(draw("时间", "Roboto Condensed:style=Bold") == caption);
    // Mixed: the digits from the label's font, the rest beside them.
    const Ink digits = inkOf(draw("12", "Roboto Condensed:style=Bold"));
    const Ink mixed = inkOf(draw("12时", "Roboto Condensed:style=Bold"));
    // The third character adds at least 20 pixels to the right of the digits at size 40. If it
    // were dropped, both boxes would end at the same place.
    EXPECT_GT(mixed.x1, digits.x1 + 20);
}

TEST(SdlRenderer, PicturesFitTheirRectangleAndTakeTheTint) {
    Stage stage;
    std::filesystem::create_directories(stage.dir / "pictures");
    // The picture is plain white, so the tint comes out as its own colour, and it is twice as wide
    // as high, so fitting, stretching and covering give different edges.
    testing::writeText(stage.dir / "pictures/bar.svg",
                       "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50' viewBox='0 0 100 50'>"
                       "<rect width='100' height='50' fill='#ffffff'/></svg>");
    stage.show(200, 120, [&](Node* s) {
        Node* a = s->createChild("fitted");
        a->setRect(0, 0, 200, 40);
        // Fitted into 200 by 40, the 100 by 50 picture becomes 80 by 40 and is centred: x 60 to
        // 139. So 61 is Green, while 55 and 145 stay Black.
        a->add<Image>("pictures/bar.svg", Color{0, 1, 0, 1})->setPreserveAspect(true);
        Node* b = s->createChild("stretched");
        b->setRect(0, 60, 200, 40);
        b->add<Image>("pictures/bar.svg", Color{1, 0, 0, 1});
        Node* c = s->createChild("covering");
        c->setRect(150, 0, 40, 40);
        // To cover 40 by 40 the picture grows to 80 by 40, and 20 pixels are cut off on each side.
        // The probes at 148 and 191 check that the surplus is not drawn outside the rectangle.
        c->add<Image>("pictures/bar.svg", Color{0, 0, 1, 1})->setCover(true);
    });
    const Shot shot = stage.shoot();
    EXPECT_TRUE(shot.at(100, 20).near(Green)) << shot.at(100, 20);
    EXPECT_TRUE(shot.at(61, 20).near(Green)) << shot.at(61, 20);
    EXPECT_TRUE(shot.at(55, 20).near(Black)) << shot.at(55, 20);
    EXPECT_TRUE(shot.at(145, 20).near(Black)) << shot.at(145, 20);
    EXPECT_TRUE(shot.at(1, 80).near(Red)) << shot.at(1, 80);
    EXPECT_TRUE(shot.at(198, 80).near(Red)) << shot.at(198, 80);
    EXPECT_TRUE(shot.at(100, 101).near(Black)) << shot.at(100, 101);
    // Covering: the whole square, cropped at its edges.
    EXPECT_TRUE(shot.at(150, 0).near(Blue)) << shot.at(150, 0);
    EXPECT_TRUE(shot.at(189, 39).near(Blue)) << shot.at(189, 39);
    EXPECT_TRUE(shot.at(148, 20).near(Black)) << shot.at(148, 20);
    EXPECT_TRUE(shot.at(191, 20).near(Black)) << shot.at(191, 20);
    EXPECT_TRUE(stage.log.errors().empty());
}

TEST(SdlRenderer, MissingPicturesAndFontsAreLoggedOnceAndDoNotStopDrawing) {
    Stage stage;
    std::filesystem::create_directories(stage.dir / "pictures");
    // The file exists but cannot be decoded, a failure apart from the missing file above it.
    testing::writeText(stage.dir / "pictures/broken.png", "not a picture");
    stage.show(200, 120, [&](Node* s) {
        s->createChild("missing")->add<Image>("pictures/missing.svg");
        Node* b = s->createChild("broken");
        b->setRect(0, 0, 50, 50);
        b->add<Image>("pictures/broken.png");
        label(s, 0, 60, 200, 60, "12", "No Such Family:style=Bold")->setFontSize(40);
    });
    Shot shot;
    // Several frames are needed to show that a failure is not reported again. Marking the scene
    // dirty and changing the text between 12 and 34 give each frame a reason to draw and to look
    // for the font again.
    for (int frame = 0; frame < 3; ++frame) {
        stage.scene().markDirty();
        stage.scene().root()->find("label")->get<Label>()->setText(frame % 2 ? "34" : "12");
        shot = stage.shoot();
    }
    EXPECT_EQ(shot.inked(0, 0, 200, 60), 0);
    EXPECT_GT(shot.inked(0, 60, 200, 120), 50);  // in the caption font
    auto linesWith = [&](const std::string& what) {
        int n = 0;
        // A found match adds 1, so n is the number of log lines that mention the name.
        for (const std::string& e : stage.log.errors()) n += e.find(what) != std::string::npos;
        return n;
    };
    EXPECT_EQ(linesWith("missing.svg"), 1);
    EXPECT_EQ(linesWith("broken.png"), 1);
    EXPECT_EQ(linesWith("No Such Family"), 1);
    // With one line for each of the three names, a total of three leaves no room for other errors
    // in any of the frames.
    EXPECT_EQ(stage.log.errors().size(), 3u);
}

TEST(SdlRenderer, RedrawingOnlyTheChangesGivesTheSameFrameAsDrawingItWhole) {
    Stage stage;
    std::filesystem::create_directories(stage.dir / "pictures");
    testing::writeText(stage.dir / "pictures/sky.svg",
                       "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='100' viewBox='0 0 400 100'>"
                       "<rect width='400' height='100' fill='#203050'/><circle cx='200' cy='50' r='40' fill='#e0e0a0'/>"
                       "</svg>");
    testing::writeText(stage.dir / "pictures/hand.svg",
                       "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='100' viewBox='0 0 20 100'>"
                       "<path d='M10 5 L16 60 L10 70 L4 60 Z' fill='#f0f0f0'/><circle cx='10' cy='50' r='5' fill='#e09030'/>"
                       "</svg>");
    // A small PNG drawn ten times its size: its soft edge reaches past its rectangle.
    SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    // The surface is ARGB, so the leading FF is the alpha and the dot is opaque. A null rectangle
    // fills the whole surface.
    SDL_FillRect(dot, nullptr, 0xFFE0F040);
    ASSERT_EQ(IMG_SavePNG(dot, (stage.dir / "pictures/dot.png").c_str()), 0);
    SDL_FreeSurface(dot);
    Node *card = nullptr, *badge = nullptr, *veil = nullptr, *ring = nullptr, *hand = nullptr, *tilted = nullptr,
         *blob = nullptr;
    Label* digits = nullptr;
    stage.show(320, 200, [&](Node* s) {
        s->createChild("sky")->add<Image>(std::string("pictures/sky.svg"))->setCover(true);
        card = box(s, 20, 20, 120, 140, {0.3f, 0.3f, 0.35f, 1});
        card->get<Image>()->setCornerRadius(12);
        digits = label(card, 0, 0, 120, 140, "42", "Roboto Condensed:style=Bold");
        digits->node()->setAnchors(0, 0, 1, 1);
        digits->setHeightFraction(0.7f);
        badge = box(s, 120, 40, 60, 60, {0.9f, 0.6f, 0.2f, 1});
        // Created after the badge and so drawn over it. It covers 100 to 250 by 100 to 180, and
        // the first change moves the badge to 160 to 220 by 110 to 170, wholly beneath it.
        veil = box(s, 100, 100, 150, 80, {0, 0, 0, 0.4f});
        ring = box(s, 250, 20, 60, 60, {0.4f, 0.8f, 0.6f, 1});
        ring->get<Image>()->setRadialFill(true);
        ring->get<Image>()->setFillAmount(0.3f);
        hand = s->createChild("hand");
        hand->setRect(200, 60, 24, 120);
        hand->add<Image>(std::string("pictures/hand.svg"));
        hand->setRotation(-20);
        blob = s->createChild("blob");
        blob->setRect(30, 150, 40, 40);
        blob->add<Image>(std::string("pictures/dot.png"));
        tilted = label(s, 150, 150, 120, 40, "tilted", "")->node();
        tilted->get<Label>()->setFontSize(24);
        tilted->setRotation(10);
    });
    stage.shoot();
    EXPECT_EQ(stage.host->framesPresented(), 1);

    // The changes run in this order on one scene, and each starts from what the earlier ones left:
    // the turned card is still folded, for example. The removal has to stay last, because it
    // destroys the badge that earlier entries use.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"move under a veil", [&] { badge->setRect(160, 110, 60, 60); }},
        {"new text", [&] { digits->setText("17"); }},
        {"fold", [&] { card->setPivot(0.5f, 1); card->setScale(1, 0.4f); }},
        {"hide", [&] { veil->setActive(false); }},
        {"show again", [&] { veil->setActive(true); }},
        {"fill and fade", [&] { ring->get<Image>()->setFillAmount(0.8f); badge->get<Image>()->setColor({1, 1, 1, 0.3f}); }},
        {"turn", [&] { ring->setRotation(30); hand->setRotation(-47); tilted->setRotation(-15); }},
        {"sweep", [&] { hand->setRotation(-48.5f); blob->setRect(33, 147, 40, 40); }},
        {"fold a turned card", [&] { card->setRotation(8); }},
        {"remove", [&] { badge->destroy(); stage.rt->frame(0); }},
    };
    long frames = stage.host->framesPresented();
    for (auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        // Taken straight after the change, so this is the frame built on the one before. Only then
        // is the same scene drawn afresh for comparison.
        const Shot incremental = stage.shoot();
        // Exactly one more presented frame for each change. The running count would also show a
        // comparison shot that was presented on this host.
        EXPECT_EQ(stage.host->framesPresented(), ++frames);
        EXPECT_TRUE(incremental == stage.shootFresh());
    }
    // Marked dirty without a visible change: nothing is presented.
    stage.scene().markDirty();
    stage.shoot();
    EXPECT_EQ(stage.host->framesPresented(), frames);
}

}  // namespace
}  // namespace grove

namespace grove {
namespace {

// A renderer drawing into a plain surface, as the window's does, with large pictures made on a
// worker thread; the frames are read straight from the surface.
struct BackgroundStage {
    // The callback comes from the worker thread, so it raises the count under the same mutex that
    // waitForRaster holds while reading it.
    explicit BackgroundStage(Stage& s) : stage(s), fonts(s.log), renderer(s.log, s.resources, fonts) {
        renderer.rasteriseInBackground([this] {
            std::lock_guard<std::mutex> lock(m);
            ++ready;
            cv.notify_all();
        });
    }
    ~BackgroundStage() { SDL_FreeSurface(surface); }
    // The renderer gets the new surface at once, since the old one is already freed, and the
    // runtime gets the new size so that the scene is laid out for it. On the first call there is
    // no surface yet, and SDL_FreeSurface ignores null.
    void resize(int w, int h) {
        SDL_FreeSurface(surface);
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);  // as a window's
        ASSERT_TRUE(renderer.setTarget(surface));
        stage.rt->setScreenSize(w, h);
    }
    // Draws only what has changed since the last frame and returns the areas it touched; the tests
    // read an empty list as nothing to draw.
    std::vector<IRect> draw() {
        list.record(stage.scene().root(), renderer.screen());
        return renderer.draw(list, false);
    }
    // The count is the total since construction, not since the last wait, so callers pass 1, then
    // 2, then 3. A picture finished before the wait starts still counts, because the condition
    // looks at the total and not at the signal.
    void waitForRaster(int count) {
        std::unique_lock<std::mutex> lock(m);
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(20), [&] { return ready >= count; }));
    }
    Rgb at(int x, int y) const {
        // The pitch is in bytes and may be more than 4 * w, so the row is found through a byte
        // pointer before the pixels are read as 32-bit values.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        const uint32_t p = row[x];
        // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 0x00FF8000 reads as 255, 128,
        // 0. The top byte is unused and masked away.
        return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
    }

    Stage& stage;
    // Declared before the renderer because the renderer is constructed with it, and members are
    // constructed in the order of declaration.
    FontLibrary fonts;
    SdlRenderer renderer;
    DisplayList list;
    SDL_Surface* surface = nullptr;
    std::mutex m;
    std::condition_variable cv;
    int ready = 0;
};

TEST(SdlRenderer, AResizedWindowKeepsItsPictureScaledUntilTheNewSizeIsReady) {
    Stage stage;
    std::filesystem::create_directories(stage.dir / "pictures");
    // Red on the left, blue on the right, with thin stripes in the middle that scaling blurs.
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='800' height='600' viewBox='0 0 800 600'>"
                      "<rect width='400' height='600' fill='#ff0000'/><rect x='400' width='400' height='600' fill='#0000ff'/>";
    for (int x = 300; x < 500; x += 6) svg += "<rect x='" + std::to_string(x) + "' width='3' height='600' fill='#00ff00'/>";
    testing::writeText(stage.dir / "pictures/bg.svg", svg + "</svg>");
    // Small pictures drawn after it (a button bar's icons) do not push it out.
    for (int i = 0; i < 6; ++i)
        testing::writeText(stage.dir / ("pictures/icon" + std::to_string(i) + ".svg"),
                           "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><circle cx='5' cy='5' r='" +
                               std::to_string(i + 1) + "' fill='#ffffff'/></svg>");
    stage.show(800, 600, [](Node* s) {
        s->createChild("bg")->add<Image>(std::string("pictures/bg.svg"))->setCover(true);
        for (int i = 0; i < 6; ++i) {
            Node* icon = s->createChild("icon");
            icon->setRect(10 + 40.0f * i, 10, 32, 32);
            icon->add<Image>("pictures/icon" + std::to_string(i) + ".svg");
        }
    });
    // A second renderer for the same scene, log and resources; the stage's own is not used for the
    // frames checked here.
    BackgroundStage bg(stage);
    bg.resize(800, 600);

    bg.draw();  // the first frame cannot wait: no picture yet
    EXPECT_TRUE(bg.at(100, 300).dark());
    bg.waitForRaster(1);
    EXPECT_FALSE(bg.draw().empty());
    EXPECT_TRUE(bg.at(100, 300).near(Red)) << bg.at(100, 300);

    struct Size {
        float w, h;
    };
    int rasters = 1;
    // The window grows, shrinks and returns to its first new size. A further raster is awaited on
    // the return too, the fourth in all.
    for (Size s : {Size{1000, 700}, Size{640, 480}, Size{1000, 700}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        bg.resize(s.w, s.h);
        bg.draw();
        // Covering the larger side, centred: the left tenth red, the right tenth blue.
        EXPECT_TRUE(bg.at(s.w / 10, s.h / 2).near(Red, 8)) << bg.at(s.w / 10, s.h / 2);
        EXPECT_TRUE(bg.at(s.w - s.w / 10, s.h - 2).near(Blue, 8)) << bg.at(s.w - s.w / 10, s.h - 2);
        // Made in the background and, when ready, drawn again.
        bg.waitForRaster(++rasters);
        EXPECT_FALSE(bg.draw().empty());
        // Once the finished picture has been drawn, a further draw must find nothing to do, or an
        // idle window would go on repainting.
        EXPECT_TRUE(bg.draw().empty());
        // The same pixels as a window that draws the picture at this size at once.
        Stage direct;
        std::filesystem::create_directories(direct.dir / "pictures");
        testing::writeText(direct.dir / "pictures/bg.svg", svg + "</svg>");
        for (int i = 0; i < 6; ++i)
            std::filesystem::copy_file(stage.dir / ("pictures/icon" + std::to_string(i) + ".svg"),
                                       direct.dir / ("pictures/icon" + std::to_string(i) + ".svg"));
        direct.show(s.w, s.h, [](Node* n) {
            n->createChild("bg")->add<Image>(std::string("pictures/bg.svg"))->setCover(true);
            for (int i = 0; i < 6; ++i) {
                Node* icon = n->createChild("icon");
                icon->setRect(10 + 40.0f * i, 10, 32, 32);
                icon->add<Image>("pictures/icon" + std::to_string(i) + ".svg");
            }
        });
        const Shot expected = direct.shoot();
        // Counts pixels that differ at all, the tolerance being 0. One total replaces hundreds of
        // thousands of separate failures.
        int differing = 0;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) differing += !bg.at(x, y).near(expected.at(x, y), 0);
        EXPECT_EQ(differing, 0);
    }
    EXPECT_TRUE(stage.log.errors().empty());
}

}  // namespace
}  // namespace grove

namespace grove {
namespace {

// Renderers drawing one scene into plain surfaces as a window's: one frame after another, and
// each frame whole by a renderer of its own, to compare.
struct TwoRenderers {
    explicit TwoRenderers(Stage& s, int w, int h)
        : stage(s), fonts(s.log), steps(s.log, s.resources, fonts), whole(s.log, s.resources, fonts) {
        // The loop runs over references to the two members, so the new surfaces are stored in them
        // and not in copies. Both have the same size and format, which the comparison by bytes in
        // step() relies on.
        for (SDL_Surface*& surface : {std::ref(stepped), std::ref(fresh)})
            surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        EXPECT_TRUE(steps.setTarget(stepped));
        EXPECT_TRUE(whole.setTarget(fresh));
    }
    ~TwoRenderers() {
        SDL_FreeSurface(stepped);
        SDL_FreeSurface(fresh);
    }
    // Draws the changes; the number of pixels that differ from the frame drawn whole.
    int step() {
        // Recorded once and given to both renderers, so a difference can only come from drawing in
        // steps and not from the scene.
        list.record(stage.scene().root(), steps.screen());
        steps.draw(list, false);
        whole.setTarget(fresh);
        whole.draw(list, true);
        // Each row is compared with one memcmp, so the sum is the number of rows that differ; 0
        // means the frames are equal. Only w * 4 bytes are compared, which leaves out padding at
        // the end of a row.
        int differing = 0;
        for (int y = 0; y < stepped->h; ++y)
            differing += std::memcmp(static_cast<uint8_t*>(stepped->pixels) + y * stepped->pitch,
                                     static_cast<uint8_t*>(fresh->pixels) + y * fresh->pitch, size_t(stepped->w) * 4) != 0;
        return differing;
    }

    Stage& stage;
    // Shared by both renderers and declared before them, as both are constructed with it.
    FontLibrary fonts;
    SdlRenderer steps, whole;
    DisplayList list;
    SDL_Surface *stepped = nullptr, *fresh = nullptr;
};

TEST(SdlRenderer, ASweepingHandOverAStillDialIsDrawnAloneOverItsKeptPixels) {
    Stage stage;
    std::filesystem::create_directories(stage.dir / "pictures");
    testing::writeText(stage.dir / "pictures/sky.svg",
                       "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='200' viewBox='0 0 300 200'>"
                       "<rect width='300' height='200' fill='#203050'/><circle cx='250' cy='40' r='20' fill='#e0e0a0'/></svg>");
    testing::writeText(stage.dir / "pictures/dial.svg",
                       "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>"
                       "<circle cx='50' cy='50' r='48' fill='#2a2a30' fill-opacity='0.8' stroke='#c0c0c0' stroke-width='2'/>"
                       "<path d='M50 4 L50 14 M96 50 L86 50 M50 96 L50 86 M4 50 L14 50' stroke='#ffffff' stroke-width='3'/></svg>");
    testing::writeText(stage.dir / "pictures/hand.svg",
                       "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='100' viewBox='0 0 20 100'>"
                       "<path d='M10 8 L13 50 L10 60 L7 50 Z' fill='#f2a33a'/><circle cx='10' cy='50' r='4' fill='#f0f0f0'/></svg>");
    Node *dial = nullptr, *hand = nullptr, *panel = nullptr, *blink = nullptr;
    stage.show(300, 200, [&](Node* s) {
        s->createChild("sky")->add<Image>(std::string("pictures/sky.svg"))->setCover(true);
        // A card under a translucent shade that the hand passes under: the shade's fold into the
        // card stays drawn as one.
        panel = box(s, 190, 120, 80, 60, {0.3f, 0.3f, 0.35f, 1});
        dial = s->createChild("dial");
        dial->setRect(50, 0, 200, 200);
        dial->add<Image>(std::string("pictures/dial.svg"));
        hand = dial->createChild("hand");
        // Anchored to 0.45 to 0.55 of the dial's 200 pixels, the hand is 20 wide and as high as
        // the dial, and its central pivot lies on the dial's centre at 150,100.
        hand->setAnchors(0.45f, 0, 0.55f, 1);
        hand->setPivot(0.5f, 0.5f);
        hand->add<Image>(std::string("pictures/hand.svg"));
        // Created after the dial, so it lies over the hand. The hand's tip is (50 - 8) * 2 = 84
        // pixels from the centre and the shade's nearest corner, 180,130, only about 42, so the
        // sweep does pass beneath it.
        box(s, 180, 130, 100, 30, {0.1f, 0.05f, 0, 0.45f});
        label(s, 0, 170, 40, 30, "12", "")->setFontSize(20);
        blink = box(s, 255, 140, 10, 10, {1, 1, 1, 1});  // over the shade, now and then changing
    });
    TwoRenderers r(stage, 300, 200);
    // The first frame has nothing to build on, and must already equal the whole one.
    EXPECT_EQ(r.step(), 0);
    size_t alone = 0;
    for (int i = 1; i <= 90; ++i) {  // three quarters of a turn, through the shade and back out
        SCOPED_TRACE(i);
        // The angle is set outright from i and not added to the last one, so rounding does not
        // build up over the sweep.
        hand->setWorldRotation(-3.0f * i);
        // Six times in 90 steps something besides the hand changes, above the hand in drawing
        // order, so the kept pixels are tested with a second change in the same frame.
        if (i % 15 == 0) blink->setActive(!blink->activeSelf());
        // Stops at the first wrong frame, whose number the trace gives; later frames build on it
        // and would only repeat the failure.
        ASSERT_EQ(r.step(), 0);
        // The sky, the card and the dial come from the kept pixels, not drawn again (but under
        // the shade, which is drawn into the card).
        alone += r.steps.itemsDrawn() == 1;
    }
    EXPECT_EQ(r.steps.backdropItems(), 3u);
    // Not all 90 can count: frames under the shade or with the blinking box draw more than the
    // hand. More than half must still draw a single item, or correct frames could hide that
    // everything was being redrawn.
    EXPECT_GT(alone, 50u);
    // A change under the hand: drawn again, right at once.
    dial->get<Image>()->setColor({0.8f, 1, 0.8f, 1});
    // The hand moves in the same frame in which the dial beneath it changes colour, so the dial
    // pixels kept from before may not be used under it.
    hand->setWorldRotation(-100);
    EXPECT_EQ(r.step(), 0);
    // The dial and the hand at the least.
    EXPECT_GE(r.steps.itemsDrawn(), 2u);
    for (int i = 0; i < 8; ++i) {
        hand->setWorldRotation(-110.0f - 5 * i);
        // Now something beneath the hand changes in every frame, its blue going from 0.35 to 0.42,
        // so pixels kept from one frame are out of date in the next. Each frame must still match
        // the whole one.
        panel->get<Image>()->setColor({0.3f, 0.3f, 0.35f + 0.01f * i, 1});
        ASSERT_EQ(r.step(), 0) << i;
    }
}

}  // namespace
}  // namespace grove
