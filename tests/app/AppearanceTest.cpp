/*
 * Checks how the font, colour and picture indices in ModelManager reach the labels and images of
 * the scene. Most tests set fields on the model and then call intUI() or a narrower setter of
 * UIManager; the last one stores the indices before start(), so they arrive by loading. Expected
 * fonts and colours are read from the scene's own lists, so the tests follow the index and not a
 * particular shade.
 */
#include "AppFixture.hpp"
#include "appearance/ColorManager.hpp"
#include "appearance/FontManager.hpp"
#include "engine/Image.hpp"
#include "faces/timeManager.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

// The lookup is dereferenced unchecked, so these helpers need a started App. The reference belongs
// to the current scene and must be fetched again after a restart.
ModelManager& model(App& app) { return *app.scene().findComponent<ModelManager>("ModelManager"); }
UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }
const ColorManager& palette(App& app) { return *app.scene().findComponent<ColorManager>("ColorManager"); }
const FontManager& fonts(App& app) { return *app.scene().findComponent<FontManager>("FontManager"); }

TEST(Appearance, ListsHaveTheirSizes) {
    App app;
    app.start();
    // These sizes fix the valid ranges the other tests lean on: colours 0 to 25 and fonts 0 to 6.
    EXPECT_EQ(palette(app).mycolor.size(), 26u);
    EXPECT_EQ(fonts(app).font.size(), 7u);
    // 0 a soft white, 1 near black, 2 a dark card grey.
    const auto& c = palette(app).mycolor;
    // Loose bounds leave room to tune a shade, while the card grey must stay lighter in red than
    // the near black behind it.
    EXPECT_GT(c[0].r, 0.85f);
    EXPECT_LT(c[1].r + c[1].g + c[1].b, 0.3f);
    EXPECT_LT(c[2].r, 0.3f);
    EXPECT_GT(c[2].r, c[1].r);
}

TEST(Appearance, FontAndColourReachTheMainFacesAndTheDigitalFaceEvenWhenHidden) {
    App app;
    app.start();
    model(app).FontId = 4;
    model(app).FontColorId = 6;
    ui(app).intUI();
    // A reference is enough for the font, as the list stays in the scene. The colour is copied.
    const std::string& font = fonts(app).font[4];
    const Color colour = palette(app).mycolor[6];
    for (const char* f : {"HMSWin", "HMWin"}) {
        for (const char* l : {"HourUpUpText", "MinuteDownDownText", "SecondUpDownText2"}) {
            Label* label = app.get<Label>(std::string(f) + "/" + l);
            EXPECT_EQ(label->font(), font) << f << l;
            EXPECT_EQ(label->color(), colour) << f << l;
        }
        EXPECT_NE(app.get<Label>(std::string(f) + "/DayText")->color(), colour) << "the date line keeps its look";
    }
    for (const char* l : {"Hour", "Min", "Point"}) {
        EXPECT_EQ(app.get<Label>(std::string("SimpleNumWin/") + l)->font(), font);
        EXPECT_EQ(app.get<Label>(std::string("SimpleNumWin/") + l)->color(), colour);
    }
    // Faces 5 and 6 are untouched by the refresh until they start.
    EXPECT_NE(app.get<Label>("HMWin1/HourUpUpText")->font(), font);
    model(app).ClockStyleId = 5;
    ui(app).intUI();
    // The font is read only after a frame, which gives the newly chosen face the chance to start.
    app.frame();
    EXPECT_EQ(app.get<Label>("HMWin1/HourUpUpText")->font(), font) << "their own start applies the font";
}

TEST(Appearance, BackgroundColourAndPicture) {
    App app;
    app.start();
    model(app).BgColorId = 12;
    model(app).BgImageId = 3;
    ui(app).intUI();
    EXPECT_EQ(app.get<Image>("BgWin")->color(), palette(app).mycolor[12]);
    // Exactly one of the eight pictures may show, so the old one has to be hidden as well as the
    // new one shown.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(app.shown("BgImageWin/" + std::to_string(i)), i == 3) << i;
    // Here -1 is a valid choice meaning no picture, unlike the out-of-range 12 further down, which
    // falls back to picture 0.
    model(app).BgImageId = -1;
    ui(app).SetBgImage();
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(app.shown("BgImageWin/" + std::to_string(i))) << i;
}

TEST(Appearance, PanelColourAndTheAllButInvisiblePanels) {
    App app;
    app.start();
    // For the panels -1 is a valid choice too: black with an alpha of 1/255, the smallest step
    // above zero in eight bits.
    model(app).TimeBgColorId = -1;
    model(app).BgColorId = 7;
    ui(app).SetTimeBgColor();
    EXPECT_EQ(app.get<Image>("BgWin")->color(), palette(app).mycolor[7]) << "the background follows too";
    for (const char* f : {"HMSWin", "HMWin"})
        for (Node* p : app.scene().findComponent<timeManager>(f)->TimeBg) {
            const Color c = p->get<Image>()->color();
            EXPECT_EQ(c, (Color{0, 0, 0, 1.0f / 255.0f})) << f;
        }
    // Taken after the first SetTimeBgColor() call, so the comparison below covers the second call,
    // the one with a real palette colour.
    const Color before = app.scene().findComponent<timeManager>("HMSWin2")->TimeBg[0]->get<Image>()->color();
    model(app).TimeBgColorId = 25;  // a colour with its own alpha
    ui(app).SetTimeBgColor();
    EXPECT_EQ(app.scene().findComponent<timeManager>("HMSWin")->TimeBg[0]->get<Image>()->color(), palette(app).mycolor[25]);
    EXPECT_EQ(app.scene().findComponent<timeManager>("HMSWin2")->TimeBg[0]->get<Image>()->color(), before)
        << "faces 5 and 6 keep their scene colour";
}

TEST(Appearance, OutOfRangeIndicesShowTheDefaultsAndSayWhy) {
    App app;
    app.prefs.setInt("IsFirstOpen", 1);
    for (const char* k : {"ShowWeek", "ShowDay", "ShowCardLine", "ShowAlarm", "ShowAphorism", "Time24Mode", "FlipClcokMode"})
        app.prefs.setInt(k, 1);
    // Each index misses its range in its own way: 17 is past the 7 fonts, -4 is below zero and 300
    // is far beyond the 26 colours. The expected fallbacks are font 2, digit colour 0, background
    // colour 1, picture 0 and panel colour 2.
    app.prefs.setInt("FontId", 17);
    app.prefs.setInt("FontColorId", -4);
    app.prefs.setInt("BgColorId", 300);
    app.prefs.setInt("BgImageId", 12);
    // The boundary case, one past the last colour, 25.
    app.prefs.setInt("TimeBgColorId", 26);
    app.start();
    app.seconds(1);
    EXPECT_EQ(app.get<Label>("HMSWin/HourUpUpText")->font(), fonts(app).font[2]);
    EXPECT_EQ(app.get<Label>("HMSWin/HourUpUpText")->color(), palette(app).mycolor[0]);
    EXPECT_EQ(app.get<Image>("BgWin")->color(), palette(app).mycolor[1]);
    EXPECT_TRUE(app.shown("BgImageWin/0"));
    EXPECT_EQ(app.scene().findComponent<timeManager>("HMSWin")->TimeBg[0]->get<Image>()->color(), palette(app).mycolor[2]);
    EXPECT_TRUE(app.log.contains("font index 17"));
    EXPECT_TRUE(app.log.contains("colour index -4"));
    EXPECT_TRUE(app.log.contains("background picture 12"));
}

}  // namespace
}  // namespace grove::test
