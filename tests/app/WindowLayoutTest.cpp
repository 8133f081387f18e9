// Every window usable on every screen: rows inside the screen and no wider than comfortable,
// buttons in view, content that scrolls to its end, and a layout that follows a size change.
#include "AppFixture.hpp"
#include "app/scenes/WindowLayout.hpp"
#include "engine/ScrollView.hpp"
#include "screen/UIManager.hpp"

namespace grove::test {
namespace {

struct Size {
    int w, h;
};
const Size kSizes[] = {{480, 640}, {640, 480}, {480, 800}, {800, 480}, {1280, 720},
                       {1920, 1080}, {1080, 2340}, {3840, 2160}, {2160, 3840}};

UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }

std::string where(Size s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

bool inside(const RectF& r, float w, float h) {
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= w + 0.5f && r.y + r.h <= h + 0.5f;
}

// The rows of the settings menu at every size: inside the screen with a margin, centred, as wide
// as the screen allows up to the maximum; the last one can be scrolled into view and tapped.
void checkSettingsMenu(App& app, Size s) {
    const float scale = WindowLayout::scaleFor({float(s.w), float(s.h)});
    const float expected = std::min(WindowLayout::MaxColumnWidth * scale, s.w - 2 * WindowLayout::Margin * scale);
    Node* content = app.node("SettingWin/Scroll/Content");
    ASSERT_NE(content, nullptr);
    Node* last = nullptr;
    for (Node* row : content->children()) {
        const RectF r = row->worldBounds();
        if (r.h == 0 || !row->activeSelf()) continue;  // the end marker, a note while hidden
        EXPECT_NEAR(r.w, expected, 1.0f) << where(s) << " " << row->name();
        EXPECT_NEAR(r.x + r.w / 2, s.w / 2.0f, 1.0f) << where(s) << " " << row->name();
        EXPECT_GE(r.x, WindowLayout::Margin * scale - 1) << where(s) << " " << row->name();
        last = row;
    }
    ASSERT_NE(last, nullptr);
    auto* sv = app.get<ScrollView>("SettingWin/Scroll");
    sv->scrollTo(sv->maxOffset());
    app.frame();
    const RectF view = app.node("SettingWin/Scroll")->worldBounds();
    const RectF r = last->worldBounds();
    EXPECT_GE(r.y, view.y - 0.5f) << where(s);
    EXPECT_LE(r.y + r.h, view.y + view.h + 0.5f) << where(s) << ": the last row cannot be scrolled into view";
    EXPECT_LE(view.y + view.h, s.h + 0.5f) << where(s);
    // The text inside a row fits it: the caption's rectangle and the switch are inside the row.
    const RectF toggle = app.node("ShowCardLineBtnRow/ShowCardLineBtn")->worldBounds();
    const RectF row = app.node("ShowCardLineBtnRow")->worldBounds();
    EXPECT_TRUE(toggle.x >= row.x && toggle.x + toggle.w <= row.x + row.w) << where(s);
    const int before = app.countLog("PlayOpenWinMoveAnim");
    app.tap("SettingWin/OpenPrivacyInstructionWin");
    EXPECT_EQ(app.countLog("PlayOpenWinMoveAnim"), before + 1) << where(s) << ": the last entry does not answer";
}

TEST(WindowLayout, TheSettingsMenuFitsEveryScreen) {
    for (Size s : kSizes) {
        App app;
        app.width = s.w;
        app.height = s.h;
        app.start();
        ui(app).OpenSettingWin();
        app.seconds(0.6);
        const RectF bar = app.node("SettingWin/TitleBar")->worldBounds();
        EXPECT_NEAR(bar.w, s.w, 0.5f) << where(s);
        EXPECT_TRUE(inside(app.node("CloseSettingWin")->worldBounds(), s.w, s.h)) << where(s);
        checkSettingsMenu(app, s);
    }
}

// The privacy notice: the text is inside the screen and above the buttons, the three buttons are
// in view side by side, and Agree works, at every size.
TEST(WindowLayout, ThePrivacyNoticeKeepsItsButtonsInView) {
    for (Size s : kSizes) {
        App app(false);
        app.width = s.w;
        app.height = s.h;
        app.start();
        app.frame();
        ASSERT_TRUE(app.shown("PrivacyWin")) << where(s);
        const RectF text = app.node("PrivacyText")->worldBounds();
        EXPECT_TRUE(inside(text, s.w, s.h)) << where(s);
        float left = -1;
        for (const char* b : {"QuitApp", "OpenPrivacyInstructionWin", "ClosePrivacyWin"}) {
            const RectF r = app.node(std::string("PrivacyWin/") + b)->worldBounds();
            EXPECT_TRUE(inside(r, s.w, s.h)) << where(s) << " " << b;
            EXPECT_GE(r.y, text.y + text.h) << where(s) << " " << b << " covers the text";
            EXPECT_GT(r.x, left) << where(s) << " " << b;
            EXPECT_GE(r.h, 50) << where(s) << " " << b << " is too small to tap";
            left = r.x + r.w;
        }
        app.tap("PrivacyWin/ClosePrivacyWin");
        EXPECT_FALSE(app.shown("PrivacyWin")) << where(s);
    }
}

TEST(WindowLayout, ALongTextScrollsAndTheButtonsStayAtTheBottom) {
    App app(false);
    app.width = 480;
    app.height = 640;
    app.start();
    app.frame();
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "A sentence about how the clock keeps your data on this device. ";
    app.get<Label>("PrivacyText")->setText(longText);
    app.frame();
    const RectF agree = app.node("PrivacyWin/ClosePrivacyWin")->worldBounds();
    EXPECT_NEAR(agree.y + agree.h, 640 - (WindowLayout::FooterHeight - WindowLayout::ButtonHeight) / 2 * 0.7f, 1.0f);
    auto* sv = app.get<ScrollView>("PrivacyWin/Scroll");
    const RectF view = app.node("PrivacyWin/Scroll")->worldBounds();
    EXPECT_LE(view.y + view.h, agree.y) << "the text scrolls above the buttons";
    ASSERT_GT(sv->maxOffset(), 0);
    sv->scrollTo(sv->maxOffset());
    app.frame();
    const RectF text = app.node("PrivacyText")->worldBounds();
    EXPECT_LE(text.y + text.h, view.y + view.h) << "the end of the text scrolls into view";
    app.tap("PrivacyWin/ClosePrivacyWin");
    EXPECT_FALSE(app.shown("PrivacyWin"));
}

TEST(WindowLayout, AnOpenWindowFollowsASizeChange) {
    App app;
    app.start();
    ui(app).OpenSettingWin();
    app.seconds(0.6);
    auto* sv = app.get<ScrollView>("SettingWin/Scroll");
    sv->scrollTo(sv->maxOffset());
    for (Size s : {Size{480, 800}, Size{2160, 3840}, Size{640, 480}}) {
        app.device.setScreenSize(s.w, s.h);
        app.rt->setScreenSize(s.w, s.h);
        app.frame();
        EXPECT_LE(sv->scrollOffset(), sv->maxOffset()) << where(s);
        checkSettingsMenu(app, s);
        app.seconds(0.6);
        ui(app).PrivacyInstructionWin->setActive(false);
    }
}

}  // namespace
}  // namespace grove::test
