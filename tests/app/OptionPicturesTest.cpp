// How the option windows and the style window show the choice and what they offer: one mark,
// the same everywhere and visible on every swatch; face pictures drawn by the faces' own
// builders; font rows that name each font readably beside digits in it; presets with names and
// pictures of their own looks.
#include <functional>
#include <set>

#include "AppFixture.hpp"
#include "app/scenes/Look.hpp"
#include "appearance/ColorManager.hpp"
#include "appearance/Contrast.hpp"
#include "appearance/FontManager.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "language/LanguageManager.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"
#include "style/MyStyle.hpp"
#include "style/StyleCode.hpp"

namespace grove::test {
namespace {

ModelManager& model(App& app) { return *app.scene().findComponent<ModelManager>("ModelManager"); }
UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }

// The names of a node's descendants, with their drawing components, in tree order: the shape
// of a mark or of a face, whatever its size and colour.
std::string shapeOf(const Node* n, const std::string& prefix = "") {
    std::string out;
    for (const Node* c : n->children()) {
        if (!c->activeSelf()) continue;
        const std::string path = prefix + c->name();
        out += path + (c->get<Image>() ? "[i]" : "") + (c->get<Label>() ? "[t]" : "") + "\n";
        out += shapeOf(c, path + "/");
    }
    return out;
}

struct Window {
    const char* name;
    void (UIManager::*open)();
    const char* option;  // the option object under each cell
};

const Window kWindows[] = {
    {"BgColorSettingWin", &UIManager::OpenBgColorSettingWin, "BgColorSettingSwitch"},
    {"FontColorSettingWin", &UIManager::OpenFontColorSettingWin, "FontColorSettingSwitch"},
    {"TimeBgSettingWin", &UIManager::OpenTimeBgColorSettingWin, "TimeBgColorSettingSwitch"},
    {"BgImageSettingWin", &UIManager::OpenBgImageSettingWin, "BgImageSettingSwitch"},
    {"FontSettingWin", &UIManager::OpenFontSettingWin, "FontSettingSwitch"},
    {"ClockStyleSettingWin", &UIManager::OpenClockStyleSettingWin, "ClockStyleSettingSwitch"},
    {"LanguageSettingWin", &UIManager::OpenLanguageSettingWin, "LanguageSettingSwitch"},
    {"AlarmTreeSettingWin", &UIManager::OpenTreeSettingWin, "TreeSettingSwitch"},
    {"AlarmAudioSettingWin", &UIManager::OpenAlarmAudioSettingWin, "AlarmAudioSettingSwitch"},
    {"BgmSettingWin", &UIManager::OpenBgmSettingWin, "BgmSettingSwitch"},
};

// The marks shown in a window: the shown SwitchOnBtn of every option cell.
std::vector<Node*> shownMarks(App& app, const Window& w) {
    std::vector<Node*> out;
    Node* win = app.node(w.name);
    std::function<void(Node*)> walk = [&](Node* n) {
        for (Node* c : n->children()) {
            if (c->name() == w.option) {
                if (Node* on = c->childByPath("SwitchOnBtn"); on && on->activeInHierarchy()) out.push_back(on);
                continue;
            }
            walk(c);
        }
    };
    walk(win);
    return out;
}

TEST(OptionPictures, EveryWindowMarksOneChoiceWithTheSameMark) {
    App app;
    app.prefs.setInt("BgmClipId", 3);
    app.start();
    model(app).BgmClipId = 3;
    std::string shape;
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        (ui(app).*(w.open))();
        app.seconds(0.6);
        const std::vector<Node*> marks = shownMarks(app, w);
        ASSERT_EQ(marks.size(), 1u);
        const std::string s = shapeOf(marks[0]);
        if (shape.empty()) shape = s;
        EXPECT_EQ(s, shape) << "a mark unlike the others";
        EXPECT_NE(s.find("Ring"), std::string::npos);
        EXPECT_NE(s.find("Badge"), std::string::npos);
    }
    // The selected preset wears the same mark.
    ui(app).OpenMyStyleWin();
    app.seconds(0.6);
    auto& style = *app.get<MyStyle>("MyStyleWin");
    style.DoStyleChange(4);
    int selected = 0;
    for (Node* m : style.SelectedMark)
        if (m->activeInHierarchy()) {
            ++selected;
            EXPECT_EQ(shapeOf(m), shape);
        }
    EXPECT_EQ(selected, 1);
}

// The colours of the mark over a swatch: its ring stands out from the swatch, or its outline
// stands out from both the swatch and the ring; and likewise from the window's panel around.
TEST(OptionPictures, TheMarkStandsOutOnEverySwatch) {
    App app;
    app.start();
    const auto& palette = app.scene().findComponent<ColorManager>("ColorManager")->mycolor;
    for (const char* win : {"BgColorSettingWin", "FontColorSettingWin", "TimeBgSettingWin"}) {
        for (size_t i = 0; i < palette.size(); ++i) {
            SCOPED_TRACE(std::string(win) + " " + std::to_string(i));
            Node* cell = app.node(std::string(win) + "/" + std::to_string(i));
            Node* on = cell->find("SwitchOnBtn");
            ASSERT_NE(on, nullptr);
            const Color swatch = contrast::over(cell->childByPath("ColorBox")->get<Image>()->color(), look::Panel);
            const Color ring = on->find("Ring")->find("Top")->get<Image>()->color();
            const Color outline = on->find("Outline")->find("Top")->get<Image>()->color();
            const bool byRing = contrast::ratio(ring, swatch) >= 3;
            const bool byOutline = contrast::ratio(outline, swatch) >= 3 && contrast::ratio(outline, ring) >= 3;
            EXPECT_TRUE(byRing || byOutline);
            const bool fromPanel = contrast::ratio(ring, look::Panel) >= 3 ||
                                   (contrast::ratio(outline, look::Panel) >= 3 && contrast::ratio(outline, ring) >= 3);
            EXPECT_TRUE(fromPanel) << "lost against the window";
            // Every corner and edge of a band in one colour.
            for (const char* band : {"Ring", "Outline"})
                for (Node* piece : on->find(band)->children())
                    EXPECT_TRUE(piece->get<Image>()->color() == (std::string(band) == "Ring" ? ring : outline));
        }
    }
}

// Each clock-face picture is the face as its builder makes it: the same cards (and the seconds
// cards where the face has them), digits, dial and hands, stopped at 09:41:27.
TEST(OptionPictures, EachFacePictureIsTheFaceItself) {
    App app;
    app.start();
    const char* faces[] = {"HMSWin", "HMWin", "SimpleNumWin", "SimpleClockWin", "SimpleClock2Win", "HMWin1", "HMSWin2"};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(faces[i]);
        Node* real = app.node(faces[i]);
        Node* picture = app.node("ClockStyleSettingWin/" + std::to_string(i) + "/Picture/FacePicture/Face");
        ASSERT_NE(picture, nullptr);
        for (const char* part : {"Cards", "Digits", "Dial"}) {
            Node* a = real->childByPath(part);
            Node* b = picture->childByPath(part);
            ASSERT_EQ(a == nullptr, b == nullptr) << part;
            if (a) {
                EXPECT_EQ(shapeOf(b), shapeOf(a)) << part;
            }
        }
        const bool seconds = i == 0 || i == 6;
        if (Node* s = picture->find("Seconds")) {
            EXPECT_EQ(s->activeSelf(), seconds);
        }
        if (i == 0 || i == 1 || i == 5 || i == 6) {
            EXPECT_EQ(picture->find("HourDownUpText")->get<Label>()->text(), "09");
            EXPECT_EQ(picture->find("MinuteDownUpText")->get<Label>()->text(), "41");
            EXPECT_EQ(picture->find("SecondDownUpText")->get<Label>()->text(), "2");
            EXPECT_EQ(picture->find("SecondDownUpText2")->get<Label>()->text(), "7");
        }
    }
    // The pictures stand still: they neither follow the clock nor flip.
    app.seconds(3);
    EXPECT_EQ(app.textOf("ClockStyleSettingWin/0/Picture/FacePicture/Face/SecondDownUpText2"), "7");
}

TEST(OptionPictures, FontRowsNameEachFontReadablyBesideDigitsInIt) {
    for (const char* language : {"English", "Chinese"}) {
        SCOPED_TRACE(language);
        App app;
        app.prefs.setInt("IsFirstOpen", 1);
        app.prefs.setString("DisplayLanguage", language);
        app.start();
        const auto& fonts = app.scene().findComponent<FontManager>("FontManager")->font;
        std::set<std::string> names;
        for (int i = 0; i < 7; ++i) {
            const std::string row = "FontSettingWin/" + std::to_string(i);
            const Label* name = app.get<Label>(row + "/fontName");
            const Label* sample = app.get<Label>(row + "/Sample");
            ASSERT_NE(sample, nullptr);
            EXPECT_EQ(name->font(), look::CaptionFont) << i;
            EXPECT_FALSE(name->text().empty()) << i;
            names.insert(name->text());
            EXPECT_EQ(sample->font(), fonts[size_t(i)]) << i;
            EXPECT_EQ(sample->text(), "12:30");
        }
        EXPECT_EQ(names.size(), 7u);
    }
}

TEST(OptionPictures, PresetsHaveNamesInBothLanguages) {
    std::vector<std::string> english;
    for (const char* language : {"English", "Chinese"}) {
        SCOPED_TRACE(language);
        App app;
        app.prefs.setInt("IsFirstOpen", 1);
        app.prefs.setString("DisplayLanguage", language);
        app.start();
        const MyStyle& s = *app.get<MyStyle>("MyStyleWin");
        std::set<std::string> names;
        for (size_t i = 0; i < s.TheStyleID.size(); ++i) {
            const std::string name = app.textOf("MyStyleWin/Preset" + std::to_string(i) + "/PresetName");
            EXPECT_FALSE(name.empty()) << i;
            names.insert(name);
            if (std::string(language) == "English")
                english.push_back(name);
            else
                EXPECT_NE(name, english[i]) << i << ": not in Chinese";
        }
        EXPECT_EQ(names.size(), s.TheStyleID.size()) << "two presets with one name";
    }
}

// Each preset's picture shows its own look: its face (cards, seconds, dial or digits), its font
// and digit colour, its card colour, its background colour and picture.
TEST(OptionPictures, EachPresetPictureShowsItsOwnLook) {
    App app;
    app.start();
    const MyStyle& s = *app.get<MyStyle>("MyStyleWin");
    const auto* colours = app.scene().findComponent<ColorManager>("ColorManager");
    const auto& fonts = app.scene().findComponent<FontManager>("FontManager")->font;
    std::set<std::string> looks;
    for (size_t i = 0; i < s.TheStyleID.size(); ++i) {
        SCOPED_TRACE(s.TheStyleID[i]);
        const StyleCode::Values v = StyleCode::read(s.TheStyleID[i]);
        const int face = v[3], font = v[7], digits = v[8], bg = v[9], picture = v[10], card = v[11];
        Node* p = app.node("MyStyleWin/Preset" + std::to_string(i) + "/Preview");
        EXPECT_TRUE(p->get<Image>()->color() == colours->colorAt(bg, 1));
        Node* pic = p->childByPath("Picture");
        EXPECT_EQ(pic != nullptr, picture >= 0);
        if (pic) {
            EXPECT_EQ(pic->get<Image>()->picture(), "pictures/bg" + std::to_string(picture) + ".svg");
        }
        Node* f = p->find("Face");
        ASSERT_NE(f, nullptr);
        const bool flip = face == 0 || face == 1 || face == 5 || face == 6;
        EXPECT_EQ(f->childByPath("Cards") != nullptr, flip);
        EXPECT_EQ(f->childByPath("Dial") != nullptr, face == 3 || face == 4);
        if (Node* sec = f->find("Seconds")) {
            EXPECT_EQ(sec->activeSelf(), face == 0 || face == 6);
        }
        if (face != 3 && face != 4) {
            const Label* d = (flip ? f->find("HourDownUpText") : f->find("Hour"))->get<Label>();
            EXPECT_EQ(d->font(), fonts[size_t(font)]);
            EXPECT_TRUE(d->color() == colours->colorAt(digits, 0));
        }
        if (face == 0 || face == 1) {
            const Color panel = f->find("Cards")->find("Panel")->get<Image>()->color();
            EXPECT_TRUE(panel == (card == -1 ? Color{0, 0, 0, 1.0f / 255.0f} : colours->colorAt(card, 2)));
        }
        looks.insert(shapeOf(p));
    }
    EXPECT_GT(looks.size(), 2u) << "the pictures differ by their faces";
}

}  // namespace
}  // namespace grove::test
