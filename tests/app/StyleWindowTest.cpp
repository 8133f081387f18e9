// The style window: copy, paste (button and Ctrl+V), apply, the presets and their marks, the
// maker's page, the caption, and its layout on every screen.
#include "AppFixture.hpp"
#include "app/scenes/Look.hpp"
#include "app/scenes/WindowLayout.hpp"
#include "appearance/BgImage.hpp"
#include "appearance/ColorManager.hpp"
#include "appearance/Contrast.hpp"
#include "engine/ScrollView.hpp"
#include "engine/TextInput.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"
#include "style/MyStyle.hpp"
#include "style/StyleCode.hpp"

namespace grove::test {
namespace {

// These helpers dereference what they find without a check, so a test calls them only after
// app.start(), when the scene and its components exist.
ModelManager& model(App& app) { return *app.scene().findComponent<ModelManager>("ModelManager"); }
UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }
// Works with the window closed too: the preset check and the title test reach the component before
// or without opening it.
MyStyle& style(App& app) { return *app.get<MyStyle>("MyStyleWin"); }

// The wait gives the window time to open before it is looked for. A failed ASSERT in here leaves
// only this helper, and the calling test runs on.
void openStyleWindow(App& app) {
    app.tap("MyStyleIDBtn");
    app.seconds(0.6);
    ASSERT_TRUE(app.shown("MyStyleWin"));
}

// Scrolls the window so that the node stands in the middle of its view, then taps it.
void tapInWindow(App& app, const std::string& path) {
    auto* sv = app.get<ScrollView>("MyStyleWin/Scroll");
    const RectF view = app.node("MyStyleWin/Scroll")->worldBounds();
    const RectF r = app.node(path)->worldBounds();
    // The offset grows by the distance between the two middles. With the view's middle at 500, the
    // node's at 800 and an offset of 100, it asks for 400, which brings the node up by 300.
    sv->scrollTo(sv->scrollOffset() + (r.y + r.h / 2) - (view.y + view.h / 2));
    // One frame lets the new offset take effect, so that the tap works with the node's new place.
    app.frame();
    app.tap(path);
}

// The texts in the order of BtnName, read afresh at each call. The tests pair entry i with
// TheStyleID[i], so both lists must keep the same order.
std::vector<std::string> marks(App& app) {
    std::vector<std::string> out;
    for (Label* l : style(app).BtnName) out.push_back(l->text());
    return out;
}

TEST(StyleWindow, OpeningWritesTheCodeRefreshesSavesAndMarksThePresets) {
    App app;
    app.start();
    ui(app).RandomRefreshUI();
    // Counted just before opening, so the rise checked below can come only from the opening.
    const int persists = app.prefs.persists;
    openStyleWindow(app);
    EXPECT_GT(app.prefs.persists, persists);
    const std::string code = model(app).StyleID;
    // The stored code must equal one written now from the model's own values, so a code left over
    // from an earlier look would fail here.
    EXPECT_EQ(code, StyleCode::write(StyleCode::of(model(app))));
    EXPECT_EQ(app.textOf("MyStyleWin/styleId"), code);
    const MyStyle& s = style(app);
    ASSERT_GE(s.TheStyleID.size(), 8u);
    // The mark is expected by comparing codes, not positions. A look that matches none of the
    // presets leaves "Apply" on all of them.
    for (size_t i = 0; i < s.TheStyleID.size(); ++i)
        EXPECT_EQ(marks(app)[i], s.TheStyleID[i] == code ? "Selected" : "Apply") << i;
    EXPECT_EQ(app.textOf("MyStyleWin/TitleBar/title"), "My style");
}

// Takes the current look through the clipboard and back into the model. The values compared at the
// end show that writing and reading a code loses nothing, while the counters show that the work is
// done even though the look is the same.
TEST(StyleWindow, CopyPasteApplyKeepsTheLookAndStillRefreshesAndSaves) {
    App app;
    app.start();
    ui(app).RandomRefreshUI();
    openStyleWindow(app);
    const std::string code = model(app).StyleID;
    const StyleCode::Values before = StyleCode::of(model(app));
    app.tap("MyStyleWin/CopyText");
    EXPECT_EQ(app.device.clipboardText(), code);
    app.tap("MyStyleWin/PasteText");
    EXPECT_EQ(style(app).input->text(), code);
    EXPECT_EQ(app.countLog("str:   " + code), 1);
    // Both counts are taken after the paste, so that only the tap on ReadStyleId can raise them.
    const int persists = app.prefs.persists;
    const int refreshes = app.countLog("UIManager IntStyleID modelManager.StyleID:    " + code);
    app.tap("MyStyleWin/ReadStyleId");
    EXPECT_EQ(app.textOf("MyStyleWin/tips"), "Successful application of new style");
    // Compares all the decoded values rather than the code text, so a setting changed on the way
    // would show.
    EXPECT_EQ(StyleCode::of(model(app)), before);
    EXPECT_GT(app.prefs.persists, persists);
    // The code is written before the refresh and again at its end.
    EXPECT_EQ(app.countLog("UIManager IntStyleID modelManager.StyleID:    " + code), refreshes + 2);
}

TEST(StyleWindow, CtrlVPastesIntoTheFocusedFieldAndReturnApplies) {
    App app;
    app.start();
    openStyleWindow(app);
    app.device.setClipboardText("010100010101000205210300");
    app.tap("MyStyleWin/InputField/input");
    // The Paste key is sent to the app, not to a node, so without focus here the rest of the test
    // would not reach the field.
    ASSERT_TRUE(style(app).input->focused());
    app.rt->key(Key::Paste);
    app.frame();
    EXPECT_EQ(style(app).input->text(), "010100010101000205210300");
    EXPECT_TRUE(app.shown("MyStyleWin")) << "the key went past the field";
    // Takes off the last "0" and types it again. The code ends up the same, but Return now applies
    // text that was pasted and then edited by hand.
    app.rt->key(Key::BackSpace);
    app.frame();
    app.rt->text("0");
    app.frame();
    app.rt->key(Key::Return);
    app.frame();
    EXPECT_EQ(app.textOf("MyStyleWin/tips"), "Successful application of new style");
    EXPECT_EQ(model(app).StyleID, "010100010101000205210300");
    // A field that is not a number: Return logs the error, the app goes on.
    app.tap("MyStyleWin/InputField/input");
    // Removes the final "00" and puts "xx" in its place. The length stays at 24, so it is the
    // letters and not a short text that make Return fail.
    app.rt->key(Key::BackSpace);
    app.rt->key(Key::BackSpace);
    app.frame();
    app.rt->text("xx");
    app.frame();
    ASSERT_EQ(style(app).input->text(), "0101000101010002052103xx");
    // The number of errors so far, since only one logged by this Return may satisfy the check.
    const size_t errors = app.log.errors().size();
    app.rt->key(Key::Return);
    app.frame();
    EXPECT_GT(app.log.errors().size(), errors);
    // The model still holds the code applied before, so the failed Return left no half-read style
    // behind.
    EXPECT_EQ(model(app).StyleID, "010100010101000205210300");
}

TEST(StyleWindow, PastingANonCodeChangesNothingUntilApplied) {
    App app;
    app.start();
    openStyleWindow(app);
    const std::string code = model(app).StyleID;
    // An empty text, a short word and digits far beyond the length of a code. The empty one goes
    // first, while nothing has been pasted into the field yet.
    for (const std::string& clip : {std::string(""), std::string("hello"), std::string(5000, '1')}) {
        app.device.setClipboardText(clip);
        const int persists = app.prefs.persists;
        app.tap("MyStyleWin/PasteText");
        // Pasting fills the field only: nothing is saved and the model's code stays, until
        // ReadStyleId is tapped.
        EXPECT_EQ(app.prefs.persists, persists);
        EXPECT_EQ(model(app).StyleID, code);
        app.tap("MyStyleWin/ReadStyleId");
        // An empty field gets a request for input, and any other text here is a format error. The
        // 5000 digits belong to the second case even after being cut.
        EXPECT_EQ(app.textOf("MyStyleWin/tips"), clip.empty() ? "Input StyleID" : "ID format error") << clip.size();
    }
    // A very long text is cut to what a line can show, still no code.
    EXPECT_LE(style(app).input->text().size(), 256u);
}

// Sends the same million characters by three routes: the Paste button, the Paste key and typed
// text. Each must stop at maxLength(), so a limit kept in only one of them would fail.
TEST(StyleWindow, TheFieldHoldsNoMoreThanItsLimitHoweverTheTextComes) {
    App app;
    app.start();
    openStyleWindow(app);
    TextInput& field = *style(app).input;
    const std::string million(1000000, '7');
    const size_t limit = field.maxLength();
    // Bounds the limit itself. Otherwise a very large maxLength() would pass the comparisons
    // below, which only measure the field against its own limit.
    ASSERT_LT(limit, 256u);
    app.device.setClipboardText(million);
    app.tap("MyStyleWin/PasteText");
    EXPECT_EQ(field.text(), std::string(limit, '7')) << "the Paste button";
    // The field is full after the first route. Unless it is emptied, the next check would pass
    // even if Ctrl+V did nothing.
    field.setText("");
    app.tap("MyStyleWin/InputField/input");
    app.rt->key(Key::Paste);
    app.frame();
    EXPECT_EQ(field.text(), std::string(limit, '7')) << "Ctrl+V";
    // Emptied again for the same reason, before the typed text.
    field.setText("");
    app.tap("MyStyleWin/InputField/input");
    app.rt->text(million);
    app.frame();
    EXPECT_EQ(field.text(), std::string(limit, '7')) << "typed";
}

TEST(StyleWindow, APresetChangesTheLookTheCodeAndTheMarksButNotTheMessageOrTheInput) {
    App app;
    app.start();
    openStyleWindow(app);
    MyStyle& s = style(app);
    // Known texts are put in the input and the message first, so that a preset touching either of
    // them would be noticed.
    s.input->setText("typed");
    s.tips->setText("Input StyleID");
    // Going to 2, then 6, then back to 0 moves the marks both down and up the list, and each round
    // must also clear the mark of the round before.
    for (size_t i : {size_t(2), size_t(6), size_t(0)}) {
        const int persists = app.prefs.persists;
        tapInWindow(app, "MyStyleWin/DoStyleChange" + std::to_string(i));
        EXPECT_EQ(model(app).StyleID, s.TheStyleID[i]);
        EXPECT_EQ(app.textOf("MyStyleWin/styleId"), s.TheStyleID[i]);
        EXPECT_GT(app.prefs.persists, persists);
        for (size_t k = 0; k < s.BtnName.size(); ++k) {
            // The text follows the code and the frame below follows the index. They agree only
            // while the codes differ: if presets 2 and 6 shared a code, both would be expected to
            // read "Selected" but only one to be framed.
            EXPECT_EQ(marks(app)[k], s.TheStyleID[k] == s.TheStyleID[i] ? "Selected" : "Apply") << i << " " << k;
            EXPECT_EQ(s.SelectedMark[k]->activeSelf(), k == i) << i << " " << k;
        }
        EXPECT_EQ(s.tips->text(), "Input StyleID");
        EXPECT_EQ(s.input->text(), "typed");
    }
    // Preset 2 is the 12-hour flip face without seconds.
    s.DoStyleChange(2);
    EXPECT_EQ(model(app).Time24Mode, 0);
    EXPECT_TRUE(app.shown("HMWin"));
}

TEST(StyleWindow, APresetIndexOutsideTheListDoesNothing) {
    App app;
    app.start();
    openStyleWindow(app);
    MyStyle& s = style(app);
    const std::string code = model(app).StyleID;
    const int persists = app.prefs.persists;
    // The first index past the end, one far past it and a negative one. The counter was read once
    // before the loop, so a save by any of the three calls fails the test.
    for (int e : {int(s.TheStyleID.size()), 99, -1}) s.DoStyleChange(e);
    EXPECT_EQ(model(app).StyleID, code);
    EXPECT_EQ(app.prefs.persists, persists);
    // A preset that is not a valid code only logs.
    s.StyleChangeMode("010101070101010200010002");
    // This text has the full 24 characters, all digits, so it is refused for its values and not
    // for its length. The refusal leaves one log line and the old code.
    EXPECT_EQ(app.countLog("输入的ID格式错误"), 1);
    EXPECT_EQ(model(app).StyleID, code);
}

// The presets are valid codes in the written form, all different, and each readable: the
// digits stand out at 3:1 from their cards (or from the background where there are none), and
// the light captions of the main screen from the background.
TEST(StyleWindow, ThePresetsAreValidDistinctAndReadable) {
    App app;
    app.start();
    const MyStyle& s = style(app);
    ASSERT_GE(s.TheStyleID.size(), 8u);
    // Each preset needs a button text of its own, or marks() would have no entry for it.
    ASSERT_GE(s.BtnName.size(), s.TheStyleID.size());
    const auto* colours = app.scene().findComponent<ColorManager>("ColorManager");
    const auto* pictures = app.scene().findComponent<BgImage>("BgImageWin");
    for (size_t i = 0; i < s.TheStyleID.size(); ++i) {
        const std::string& code = s.TheStyleID[i];
        ASSERT_TRUE(StyleCode::check(code)) << code;
        const StyleCode::Values v = StyleCode::read(code);
        // Reading and writing back must give the same text. The window compares codes as strings,
        // so a preset in another spelling would never be marked as selected.
        EXPECT_EQ(StyleCode::write(v), code);
        // Looks only at earlier presets, which still compares each pair once.
        for (size_t k = 0; k < i; ++k) EXPECT_NE(s.TheStyleID[k], code);
        const int face = v[3], digits = v[8], bg = v[9], picture = v[10], card = v[11];
        Color behind = colours->colorAt(bg, 1);
        // A picture covers the background colour, so its tone replaces that colour in the contrast
        // checks. A negative value means no picture, and the colour stays.
        if (picture >= 0) behind = pictures->tone[size_t(picture)];
        const Color ink = colours->colorAt(digits, 0);
        // Faces 5 and 6 have cards in any case, faces 0 and 1 only when the card field is not -1.
        // The remaining faces are measured straight against the background.
        const bool cards = face == 5 || face == 6 || ((face == 0 || face == 1) && card != -1);
        if (!cards) {
            EXPECT_GE(contrast::ratio(ink, behind), 3.0f) << code << ": digits on the background";
        }
        // The date line, the timer and the button bar are drawn light on the background.
        EXPECT_GE(contrast::ratio(look::Ink, behind), 3.0f) << code << ": the light captions on the background";
        if ((face == 0 || face == 1) && card != -1) {
            // The card colour is first laid over what is behind it, so a see-through card is
            // judged by the colour that results.
            EXPECT_GE(contrast::ratio(ink, contrast::over(colours->colorAt(card, 2), behind)), 3.0f)
                << code << ": digits on their cards";
        }
        if (face == 5 || face == 6) {
            // These two faces are measured with a fixed dark card, whatever the card field of the
            // code holds.
            EXPECT_GE(contrast::ratio(ink, contrast::over(Color::rgb(30, 32, 37), behind)), 3.0f) << code;
        }
    }
}

TEST(StyleWindow, TheWebPageButtonOpensTheMakersHttpsPage) {
    App app;
    app.start();
    openStyleWindow(app);
    tapInWindow(app, "MyStyleWin/JumptoURL");
    // Stops the test when no page was opened, as the next line reads the first entry.
    ASSERT_EQ(app.device.openedUrls().size(), 1u);
    EXPECT_EQ(app.device.openedUrls()[0], MyStyle::MakerPage);
    // With a start position of 0, rfind can match only at the very beginning, so 0 means the
    // address starts with https.
    EXPECT_EQ(std::string(MyStyle::MakerPage).rfind("https://", 0), 0u);
}

TEST(StyleWindow, TheEmptyFieldAsksForCharactersNotDigits) {
    // A code holds "-1" fields, so it is not all digits.
    for (auto [language, want] : {std::pair{"English", "24 characters"}, {"Chinese", "24 个字符"}}) {
        App app;
        // Stored before start(), so that the app comes up in the wanted language. Each language
        // needs a new App for this.
        app.prefs.setInt("IsFirstOpen", 1);
        app.prefs.setString("DisplayLanguage", language);
        app.start();
        openStyleWindow(app);
        EXPECT_EQ(app.textOf("MyStyleWin/InputField/input"), want) << language;
    }
}

TEST(StyleWindow, TheTitleFollowsTheDisplayLanguage) {
    App app;
    app.prefs.setInt("IsFirstOpen", 1);
    app.prefs.setString("DisplayLanguage", "Chinese");
    app.start();
    // Read before the window is opened: the texts are already translated once the app has started.
    EXPECT_EQ(app.textOf("MyStyleWin/TitleBar/title"), "我的风格");
    EXPECT_EQ(app.textOf("MyStyleWin/PasteText"), "粘贴");
    EXPECT_EQ(app.textOf("MyStyleWin/JumptoURL"), "访问 Grove Clock 网站");
    EXPECT_EQ(app.textOf("MyStyleWin/InputField/input"), "24 个字符");
    // The messages and the marks stay in English.
    openStyleWindow(app);
    // Applying a preset writes the marks again, this time with Chinese as the display language,
    // and they must still come out in English.
    style(app).DoStyleChange(0);
    EXPECT_EQ(marks(app)[0], "Selected");
    EXPECT_EQ(marks(app)[1], "Apply");
}

// Every block inside the column, each preset's picture, code and button inside its row, and
// the last button reachable, on every screen.
TEST(StyleWindow, FitsEveryScreen) {
    const std::pair<int, int> sizes[] = {{480, 640}, {640, 480}, {1080, 2340}, {1920, 1080}, {3840, 2160}};
    for (auto [w, h] : sizes) {
        App app;
        app.width = w;
        app.height = h;
        app.start();
        openStyleWindow(app);
        const std::string where = std::to_string(w) + "x" + std::to_string(h);
        for (Node* block : app.node("MyStyleWin/Scroll/Content")->children()) {
            // Only left and right are checked against the screen, since the column scrolls and its
            // blocks may lie above or below the view. Half a pixel is allowed for rounding.
            const RectF r = block->worldBounds();
            EXPECT_GE(r.x, -0.5f) << where << " " << block->name();
            EXPECT_LE(r.x + r.w, w + 0.5f) << where << " " << block->name();
            // "PresetsHeading" starts with "Preset" too but has no picture or button, so it is
            // left out by name. Other blocks get only the width check.
            if (block->name().rfind("Preset", 0) != 0 || block->name() == "PresetsHeading") continue;
            const RectF pic = block->find("Preview")->worldBounds();
            const RectF code = block->find("Code")->worldBounds();
            // Dropping the six letters of "Preset" leaves the index: "Preset3" leads to
            // "DoStyleChange3".
            const RectF btn = block->find("DoStyleChange" + block->name().substr(6))->worldBounds();
            const RectF mark = block->find("SelectedMark")->worldBounds();
            // The mark goes around the whole preset.
            EXPECT_NEAR(mark.x, r.x, 0.5f) << where;
            EXPECT_NEAR(mark.w, r.w, 0.5f) << where;
            const RectF name = block->find("PresetName")->worldBounds();
            // From here on the picture must end before the name, code and button begin, and those
            // three must follow each other downwards without overlap.
            EXPECT_LE(pic.x + pic.w, name.x + 0.5f) << where;
            EXPECT_LE(name.y + name.h, code.y + 0.5f) << where;
            EXPECT_GE(pic.x, r.x) << where;
            EXPECT_LE(pic.x + pic.w, code.x + 0.5f) << where;
            EXPECT_LE(pic.x + pic.w, btn.x + 0.5f) << where;
            EXPECT_LE(code.y + code.h, btn.y + 0.5f) << where << ": the code runs into the button";
            EXPECT_LE(btn.x + btn.w, r.x + r.w + 0.5f) << where;
            EXPECT_LE(btn.y + btn.h, r.y + r.h + 0.5f) << where;
        }
        // The code fits its panel at every width.
        const float scale = WindowLayout::scaleFor({float(w), float(h)});
        const RectF panel = app.node("MyStyleWin/CodePanel")->worldBounds();
        Label* code = app.get<Label>("MyStyleWin/styleId");
        // measure() gives the size before scaling, while the panel's bounds are in screen pixels,
        // hence the factor. Without a measured extent there is nothing to compare.
        if (auto ink = code->measure()) {
            EXPECT_LE((ink->right - ink->left) * scale, panel.w) << where;
        }
        auto* sv = app.get<ScrollView>("MyStyleWin/Scroll");
        // The largest offset brings the end of the column into view, where the tap must hit the
        // button without further scrolling.
        sv->scrollTo(sv->maxOffset());
        app.frame();
        app.tap("MyStyleWin/JumptoURL");
        EXPECT_EQ(app.device.openedUrls().size(), 1u) << where << ": the last button does not answer";
    }
}

}  // namespace
}  // namespace grove::test

namespace grove::test {
namespace {

TEST(StyleWindowLook, CopySaysCopiedForAMomentInTheDisplayLanguage) {
    for (const char* language : {"English", "Chinese"}) {
        App app;
        app.start();
        // Here the language changes while the app runs, so intUI() is called to bring the texts up
        // to date.
        model(app).DisplayLanguage = language;
        ui(app).intUI();
        openStyleWindow(app);
        EXPECT_FALSE(app.shown("MyStyleWin/Copied"));
        tapInWindow(app, "MyStyleWin/CopyText");
        EXPECT_TRUE(app.shown("MyStyleWin/Copied")) << language;
        EXPECT_EQ(app.textOf("MyStyleWin/Copied"), std::string(language) == "Chinese" ? "已复制" : "Copied");
        // Still shown after one second and gone after two, which leaves room for the exact
        // duration to change between them.
        app.seconds(1.0);
        EXPECT_TRUE(app.shown("MyStyleWin/Copied"));
        app.seconds(1.0);
        EXPECT_FALSE(app.shown("MyStyleWin/Copied")) << language;
    }
}

TEST(StyleWindowLook, SuccessAndErrorLookDifferentAndAPresetTakesTheErrorAway) {
    App app;
    app.start();
    openStyleWindow(app);
    // Applies a code the way a user does, through the clipboard and both buttons, and returns the
    // colour of the message afterwards. Each tap scrolls first, as the buttons may be out of view.
    auto apply = [&](const std::string& code) {
        app.device.setClipboardText(code);
        tapInWindow(app, "MyStyleWin/PasteText");
        tapInWindow(app, "MyStyleWin/ReadStyleId");
        return app.get<Label>("MyStyleWin/tips")->color();
    };
    const Color error = apply("99");
    EXPECT_EQ(app.textOf("MyStyleWin/tips"), "ID format error");
    const Color success = apply(model(app).StyleID);
    EXPECT_EQ(app.textOf("MyStyleWin/tips"), "Successful application of new style");
    EXPECT_NE(error, success);
    EXPECT_GT(success.g, success.r) << "success reads green";
    EXPECT_GT(error.r, error.g) << "an error reads red";
    EXPECT_GT(error.a, 0.9f);

    // A preset after a success keeps the success line as it is.
    tapInWindow(app, "MyStyleWin/DoStyleChange1");
    // Only an error loses its look when a preset is chosen, so the success colour must be exactly
    // the one from before.
    EXPECT_EQ(app.get<Label>("MyStyleWin/tips")->color(), success);
    // After an error, the preset leaves the text (the window never rewrites it) but not its look.
    EXPECT_EQ(apply("99"), error);
    tapInWindow(app, "MyStyleWin/DoStyleChange2");
    EXPECT_EQ(app.textOf("MyStyleWin/tips"), "ID format error");
    // The text is still there but its alpha is 0, so a test of the text alone would not notice
    // that the error is hidden.
    EXPECT_EQ(app.get<Label>("MyStyleWin/tips")->color().a, 0) << "no error is seen";
    // The same error again shows again.
    EXPECT_EQ(apply("99"), error);
    // Return in the field gives the same looks as the button.
    app.device.setClipboardText(model(app).StyleID);
    // The message last showed an error, so the success colour at the end must come from Return.
    // The paste fills the field, and the tap after it gives the focus that Return needs.
    tapInWindow(app, "MyStyleWin/PasteText");
    tapInWindow(app, "MyStyleWin/input");
    app.rt->key(Key::Return);
    app.frame();
    EXPECT_EQ(app.get<Label>("MyStyleWin/tips")->color(), success);
}

}  // namespace
}  // namespace grove::test
