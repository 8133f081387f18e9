// The faces as laid out on real screens, in the real fonts: every face in every digit font at
// every screen size keeps its cards apart, inside the screen and clear of the button bar, and
// the digits' ink inside their cards (the texts as the frame's display list draws them, and the
// drawn pixels); a flip is seen moving in the frame's display list.
#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "AppFixture.hpp"
#include "app/scenes/DrawnBox.hpp"
#include "engine/TextFlow.hpp"
#include "platform/SdlTestStage.hpp"
#include "platform/headless/RecordingHost.hpp"
#include "platform/posix/DiskTextResources.hpp"
#include "platform/sdl/SdlHost.hpp"

namespace grove {

std::ostream& operator<<(std::ostream& os, const RectF& r) {
    return os << "[" << r.x << "," << r.y << " " << r.w << "x" << r.h << "]";
}

namespace test {
namespace {

struct Size {
    int w, h;
};
// Desktops, phones and small windows, each also turned on its side.
const Size Sizes[] = {{1920, 1080}, {1080, 1920}, {1280, 720}, {1080, 2340}, {2340, 1080}, {800, 480}, {480, 800},
                      {640, 480},   {480, 640},   {3840, 2160}, {2160, 3840}};
const char* const FaceNames[] = {"HMSWin", "HMWin", "SimpleNumWin", "SimpleClockWin", "SimpleClock2Win", "HMWin1", "HMSWin2"};
constexpr int Fonts = 7;

float right(const RectF& r) { return r.x + r.w; }
float bottom(const RectF& r) { return r.y + r.h; }
bool inside(const RectF& inner, const RectF& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && right(inner) <= right(outer) + slack &&
           bottom(inner) <= bottom(outer) + slack;
}
bool overlap(const RectF& a, const RectF& b) {
    return a.x < right(b) && b.x < right(a) && a.y < bottom(b) && b.y < bottom(a);
}

// Where a renderer puts a single line's ink in a text item's rectangle (as Label.hpp tells), for
// `text` in the item's font at its size.
std::optional<RectF> inkOnScreen(const DisplayItem& d, const std::string& text) {
    const std::optional<TextInk> ink = realFonts().measure(d.font, text, d.fontSize);
    if (!ink || ink->right <= ink->left) return std::nullopt;
    // In the item's own rectangle, then to the screen (a turned label's ink turns with it).
    const float x = d.hAlign == HAlign::Left    ? 0
                    : d.hAlign == HAlign::Right ? d.size.x - ink->advance
                                                : (d.size.x - ink->advance) / 2;
    const float baseline = d.size.y / 2 + ink->capHeight / 2;
    const Affine::Extent e =
        d.world.extentOf({x + ink->left, baseline + ink->top, ink->right - ink->left, ink->bottom - ink->top});
    return RectF{e.min.x, e.min.y, e.max.x - e.min.x, e.max.y - e.min.y};
}

// The values of a card's label that reach furthest left, right, up and down, found at a
// reference size once per font: the widest and tallest values the card must hold.
std::vector<std::string> extremeValues(const Label& l) {
    static std::map<std::string, std::vector<std::string>> known;
    const std::string key = l.font() + "|" + std::to_string(l.fitSamples().size());
    if (auto it = known.find(key); it != known.end()) return it->second;
    std::string best[4];
    float reach[4] = {-1e9f, -1e9f, -1e9f, -1e9f};
    for (const std::string& s : l.fitSamples()) {
        const auto ink = realFonts().measure(l.font(), s, 200);
        if (!ink) continue;
        const float mid = ink->advance / 2, middle = -ink->capHeight / 2;
        const float r[4] = {mid - ink->left, ink->right - mid, middle - ink->top, ink->bottom - middle};
        for (int k = 0; k < 4; ++k)
            if (r[k] > reach[k]) reach[k] = r[k], best[k] = s;
    }
    std::vector<std::string> out;
    for (auto& b : best)
        if (!b.empty() && std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
    return known[key] = out;
}

const Label* firstLabel(Node* n) {
    if (!n) return nullptr;
    if (const Label* l = n->get<Label>()) return l;
    for (Node* c : n->children())
        if (const Label* l = firstLabel(c)) return l;
    return nullptr;
}

void startWith(App& app, Size s, int face, int font, int time24 = 1) {
    app.width = s.w;
    app.height = s.h;
    // A stored look: the defaults but for the face and the font.
    for (const char* on : {"IsFirstOpen", "Time24Mode", "FlipClcokMode", "ShowSecondMode", "ShowWeek", "ShowDay",
                           "ShowCardLine", "ShowAlarm", "ShowAphorism"})
        app.prefs.setInt(on, 1);
    app.prefs.setInt("TomatoClockAlamTime", -1);
    app.prefs.setInt("BgColorId", 1);
    app.prefs.setInt("BgImageId", -1);
    app.prefs.setInt("TimeBgColorId", 2);
    app.prefs.setInt("ClockStyleId", face);
    app.prefs.setInt("FontId", font);
    app.prefs.setInt("Time24Mode", time24);
    app.setTime(2026, 12, 22, 15, 30, 50);
    app.start();
    app.frame();
}

// The text item a label drew in the recorded frame.
const DisplayItem* drawnText(const RecordingHost& screen, const Label* l) {
    const DisplayItem* d = l ? screen.itemOf(*l) : nullptr;
    return d && d->kind == Primitive::Text ? d : nullptr;
}

// Checks one face on one screen; returns the smallest share of a card's height the digits fill
// (1 when the face has no cards).
float checkFace(App& app, Size s, int faceId, const std::string& where) {
    RecordingHost drawn(s.w, s.h);
    app.rt->redraw(drawn);
    const RectF screen{0, 0, float(s.w), float(s.h)};
    const RectF bar = app.node("ButtonBar")->worldBounds();
    Node* face = app.node(FaceNames[faceId]);
    EXPECT_TRUE(face->activeInHierarchy()) << where;
    float fill = 1;
    if (Node* cards = face->childByPath("Cards")) {
        std::vector<Node*> shown;
        for (const char* c : {"HourCard", "MinuteCard", "Seconds/SecondCard", "Seconds/SecondCard2"})
            if (Node* n = cards->childByPath(c); n && n->activeInHierarchy()) shown.push_back(n);
        EXPECT_EQ(shown.size(), (faceId == 0 || faceId == 6) ? 4u : 2u) << where;
        RectF all = shown.front()->worldBounds();
        for (size_t i = 0; i < shown.size(); ++i) {
            const RectF r = shown[i]->worldBounds();
            const std::string card = where + " " + shown[i]->name() + " ";
            EXPECT_TRUE(inside(r, screen)) << card << r;
            EXPECT_FALSE(overlap(r, bar)) << card << r << " button bar " << bar;
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(overlap(r, shown[j]->worldBounds())) << card << r << " and " << shown[j]->name();
            const float x0 = std::min(all.x, r.x), y0 = std::min(all.y, r.y);
            all = {x0, y0, std::max(right(all), right(r)) - x0, std::max(bottom(all), bottom(r)) - y0};

            // Every half's label holds the widest and tallest values inside the card.
            const Label* label = firstLabel(shown[i]->childByPath("StaticUp"));
            const DisplayItem* text = drawnText(drawn, label);
            EXPECT_NE(text, nullptr) << card << "draws no digits";
            if (!text) continue;
            std::vector<std::string> values = extremeValues(*label);
            values.push_back(text->text);
            float top = 1e9f, low = -1e9f, widest = 0;
            for (const std::string& v : values) {
                const std::optional<RectF> ink = inkOnScreen(*text, v);
                EXPECT_TRUE(ink.has_value()) << card << "'" << v << "' draws nothing";
                if (!ink) continue;
                EXPECT_TRUE(inside(*ink, r)) << card << "'" << v << "' ink " << *ink << " card " << r;
                top = std::min(top, ink->y);
                low = std::max(low, bottom(*ink));
                widest = std::max(widest, ink->w);
            }
            // Most of the card's height, unless the font's width is what stops the digits.
            const float share = (low - top) / r.h;
            if (widest < 0.8f * r.w) {
                EXPECT_GE(share, 0.70f) << card << "digits fill " << share << " of the height";
            }
            fill = std::min(fill, share);
        }

        // The date line: on screen, clear of the cards, centred on them.
        float left = 1e9f, rightmost = -1e9f;
        for (const char* part : {"DateLine/Week/WeekText", "DateLine/Day/DayText"}) {
            const DisplayItem* text = drawnText(drawn, face->childByPath(part)->get<Label>());
            if (!text) continue;
            const std::optional<RectF> ink = inkOnScreen(*text, text->text);
            EXPECT_TRUE(ink.has_value()) << where << " " << part;
            if (!ink) continue;
            EXPECT_TRUE(inside(*ink, screen)) << where << " " << part << " " << *ink;
            EXPECT_FALSE(overlap(*ink, all)) << where << " " << part << " " << *ink << " cards " << all;
            EXPECT_FALSE(overlap(*ink, bar)) << where << " " << part << " " << *ink << " button bar " << bar;
            EXPECT_GE(ink->h, std::min(s.w, s.h) * 0.03f) << where << " " << part << " is too small to read across a room";
            left = std::min(left, ink->x);
            rightmost = std::max(rightmost, right(*ink));
        }
        EXPECT_LT(left, rightmost) << where << " no date line";
        EXPECT_NEAR((left + rightmost) / 2, all.x + all.w / 2, std::max(3.0f, s.w * 0.004f))
            << where << " date line " << left << "-" << rightmost << " cards " << all;
    } else if (Node* digits = face->childByPath("Digits")) {
        std::vector<RectF> previous;
        for (const char* part : {"Hour", "Point", "Min"}) {
            const DisplayItem* text = drawnText(drawn, digits->childByPath(part)->get<Label>());
            EXPECT_NE(text, nullptr) << where << " " << part << " draws nothing";
            if (!text) continue;
            const std::optional<RectF> ink = inkOnScreen(*text, part == std::string("Point") ? ":" : "00");
            EXPECT_TRUE(ink.has_value()) << where << " " << part;
            if (!ink) continue;
            EXPECT_TRUE(inside(*ink, screen)) << where << " " << part << " " << *ink;
            EXPECT_FALSE(overlap(*ink, bar)) << where << " " << part << " " << *ink << " button bar " << bar;
            // In reading order, in a row or (on a tall screen) stacked, never into one another.
            if (!previous.empty()) {
                const RectF& before = previous.back();
                EXPECT_TRUE(right(before) <= ink->x || bottom(before) <= ink->y)
                    << where << " " << part << " runs into the one before";
            }
            for (const RectF& before : previous)
                EXPECT_FALSE(overlap(*ink, before)) << where << " " << part << " overlaps an earlier part";
            previous.push_back(*ink);
        }
    } else {
        const RectF dial = face->childByPath("Dial")->worldBounds();
        EXPECT_TRUE(inside(dial, screen)) << where << " dial " << dial;
        EXPECT_FALSE(overlap(dial, bar)) << where << " dial " << dial << " button bar " << bar;
    }
    return fill;
}

TEST(FaceLayout, EveryFaceInEveryFontFitsEveryScreen) {
    std::ostringstream fills;
    for (const Size& s : Sizes)
        for (int font = 0; font < Fonts; ++font)
            for (int face = 0; face < 7; ++face) {
                App app;
                startWith(app, s, face, font);
                const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h) + " face " +
                                          std::to_string(face) + " font " + std::to_string(font);
                const float fill = checkFace(app, s, face, where);
                if (face == 0) fills << where << ": digits fill " << fill << " of the card\n";
            }
    std::printf("%s", fills.str().c_str());
}

RectF unite(const RectF& a, const RectF& b) {
    if (a.empty()) return b;
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(right(a), right(b)) - x, std::max(bottom(a), bottom(b)) - y};
}

// Everything the main screen shows at once, where the frame drew it: the face (its cards, digits
// or dial), the weekday and date, the focus time, the saying and the four buttons. Texts are
// their ink; the saying, which wraps, is its whole box.
std::vector<std::pair<std::string, RectF>> mainScreenParts(App& app, Size s, int faceId) {
    RecordingHost drawn(s.w, s.h);
    app.rt->redraw(drawn);
    std::vector<std::pair<std::string, RectF>> parts;
    auto ink = [&](const std::string& name, Node* n) {
        const DisplayItem* text = n ? drawnText(drawn, n->get<Label>()) : nullptr;
        EXPECT_NE(text, nullptr) << name << " draws no text";
        if (!text) return;
        const std::optional<RectF> r = inkOnScreen(*text, text->text);
        EXPECT_TRUE(r.has_value()) << name;
        if (r) parts.push_back({name, *r});
    };
    Node* face = app.node(FaceNames[faceId]);
    RectF clock;
    if (Node* cards = face->childByPath("Cards")) {
        for (const char* c : {"HourCard", "MinuteCard", "Seconds"})
            if (Node* n = cards->childByPath(c); n->activeInHierarchy()) clock = unite(clock, n->worldBounds());
        parts.push_back({"cards", clock});
        ink("weekday", face->childByPath("DateLine/Week/WeekText"));
        ink("date", face->childByPath("DateLine/Day/DayText"));
    } else if (Node* digits = face->childByPath("Digits")) {
        for (const char* d : {"Hour", "Point", "Min"})
            if (const DisplayItem* t = drawnText(drawn, digits->childByPath(d)->get<Label>()))
                if (auto r = inkOnScreen(*t, t->text)) clock = unite(clock, *r);
        parts.push_back({"digits", clock});
    } else {
        parts.push_back({"dial", face->childByPath("Dial")->worldBounds()});
    }
    ink("focus time", app.node("AlarmWin/Time"));
    const DisplayItem* saying = drawnText(drawn, app.node("AphorismWin/aphorism")->get<Label>());
    EXPECT_NE(saying, nullptr) << "no saying";
    if (saying) {
        const Affine::Extent e = saying->world.extentOf({0, 0, saying->size.x, saying->size.y});
        parts.push_back({"saying", {e.min.x, e.min.y, e.max.x - e.min.x, e.max.y - e.min.y}});
    }
    for (const char* b : {"SettingBtn", "BgmBtn", "RefreshBtn", "MyStyleIDBtn"}) parts.push_back({b, app.node(b)->worldBounds()});
    return parts;
}

TEST(MainLayout, EveryPartIsOnTheScreenAndApartWithTheSayingCentred) {
    for (const Size& s : Sizes)
        for (const char* language : {"English", "Chinese"})
            for (int face = 0; face < 7; ++face) {
                App app;
                app.prefs.setString("DisplayLanguage", language);
                startWith(app, s, face, 2);
                const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h) + " " + language +
                                          " face " + std::to_string(face) + ": ";
                const auto parts = mainScreenParts(app, s, face);
                const RectF screen{0, 0, float(s.w), float(s.h)};
                for (size_t i = 0; i < parts.size(); ++i) {
                    const auto& [name, r] = parts[i];
                    EXPECT_TRUE(inside(r, screen) && !r.empty()) << where << name << " " << r;
                    for (size_t j = 0; j < i; ++j)
                        EXPECT_FALSE(overlap(r, parts[j].second))
                            << where << name << " " << r << " overlaps " << parts[j].first << " " << parts[j].second;
                    if (name == "saying") {
                        EXPECT_NEAR(r.x + r.w / 2, s.w / 2.0f, 2.0f) << where << "saying " << r;
                    }
                }
                if (face != 0) continue;
                // The line that says settings were not saved, when it shows: above the buttons.
                app.node("SaveNotice")->setActive(true);
                app.frame();
                const RectF notice = app.node("SaveNotice")->worldBounds();
                EXPECT_TRUE(inside(notice, screen)) << where << "notice " << notice;
                EXPECT_LE(bottom(notice), app.node("ButtonBar")->worldBounds().y) << where << "notice " << notice;
            }
}

// In the 12-hour display the mark is read with the time: on every flip face it is drawn at the
// date line's size, opaque, in the colour of the date or of the weekday, on the screen and clear
// of the rest of the line and of the cards.
TEST(MainLayout, TheAmPmMarkReadsLikeTheDateLine) {
    for (const Size& s : {Size{1920, 1080}, Size{1080, 2340}, Size{480, 640}, Size{3840, 2160}})
        for (int face : {0, 1, 5, 6}) {
            App app;
            startWith(app, s, face, 2, 0);
            app.frames(2);
            const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h) + " face " + std::to_string(face) + ": ";
            Node* f = app.node(FaceNames[face]);
            RecordingHost drawn(s.w, s.h);
            app.rt->redraw(drawn);
            const DisplayItem* mark = drawnText(drawn, f->find("AMPM")->get<Label>());
            const DisplayItem* date = drawnText(drawn, f->find("DayText")->get<Label>());
            const DisplayItem* week = drawnText(drawn, f->find("WeekText")->get<Label>());
            ASSERT_TRUE(mark && date && week) << where;
            EXPECT_EQ(mark->text, "PM") << where;
            EXPECT_NEAR(mark->fontSize, date->fontSize, 0.5f) << where << "the mark's size";
            EXPECT_GE(mark->color.a, 0.99f) << where;
            const auto same = [](Color a, Color b) {
                return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) < 0.01f;
            };
            EXPECT_TRUE(same(mark->color, date->color) || same(mark->color, week->color)) << where << "the mark's colour";
            const std::optional<RectF> m = inkOnScreen(*mark, mark->text);
            ASSERT_TRUE(m) << where;
            EXPECT_TRUE(inside(*m, RectF{0, 0, float(s.w), float(s.h)})) << where << *m;
            for (const DisplayItem* other : {date, week})
                if (const std::optional<RectF> o = inkOnScreen(*other, other->text)) {
                    EXPECT_FALSE(overlap(*m, *o)) << where << *m << " " << *o;
                }
            for (const char* c : {"HourCard", "MinuteCard"}) {
                EXPECT_FALSE(overlap(*m, f->childByPath(std::string("Cards/") + c)->worldBounds())) << where << c;
            }
        }
}

// Read across a room: on the default face the hours and minutes are as large as the screen
// allows (the cards and the date line fill it one way, across or down), over half the height of
// a desktop screen; the seconds are smaller and set apart, so that 10:03:09 does not read as one
// run of six digits.
TEST(MainLayout, HoursAndMinutesAreLargeAndTheSecondsSmallerAndApart) {
    for (const Size& s : Sizes) {
        App app;
        startWith(app, s, 0, 2);
        const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h);
        const RectF hour = app.node("HMSWin/HourCard")->worldBounds();
        const RectF minute = app.node("HMSWin/MinuteCard")->worldBounds();
        const RectF seconds = app.node("HMSWin/Seconds")->worldBounds();
        const RectF date = app.node("HMSWin/DateLine")->worldBounds();
        const RectF cards = unite(unite(hour, minute), seconds);
        const float across = cards.w / s.w, down = (bottom(date) - cards.y) / s.h;
        EXPECT_GE(std::max(across, down), s.w > s.h ? 0.9f : 0.75f)
            << where << " cards " << cards << " fill " << across << " across and " << down << " down";
        if (s.w > s.h) {
            const float hmGap = minute.x - right(hour), msGap = seconds.x - right(minute);
            EXPECT_GT(msGap, 2 * hmGap) << where << " seconds stand apart from the minutes";
            EXPECT_NEAR(bottom(seconds), bottom(minute), 1) << where << " seconds stand on the minutes' line";
        } else {
            const float hmGap = minute.y - bottom(hour), msGap = seconds.y - bottom(minute);
            EXPECT_GT(msGap, hmGap) << where << " seconds stand apart from the minutes";
        }
        EXPECT_LE(seconds.h, hour.h * 0.6f) << where << " seconds " << seconds << " hours " << hour;
        if (s.w * 9 == s.h * 16) {
            EXPECT_GE(hour.h, s.h * 0.5f) << where << " hour card " << hour;
        }
    }
}

// Buttons and windows' type scale with the screen: twice as large at 4K as at full HD, larger on
// a phone than on a desktop of the same shorter side, smaller in a small window.
TEST(MainLayout, ButtonsAndWindowTypeScaleWithTheScreen) {
    auto measure = [](Size s) {
        App app(false);  // the privacy notice shows
        app.width = s.w;
        app.height = s.h;
        app.start();
        app.frame();
        return std::pair{app.node("SettingBtn")->worldBounds().w,
                         app.node("PrivacyWin/PrivacyText")->get<Label>()->effectiveFontSize() *
                             app.node("PrivacyWin/PrivacyText")->worldTransform().d};
    };
    const auto [desk, deskType] = measure({1920, 1080});
    const auto [uhd, uhdType] = measure({3840, 2160});
    const auto [phone, phoneType] = measure({1080, 2340});
    const auto [small, smallType] = measure({640, 480});
    EXPECT_NEAR(uhd, 2 * desk, 1);
    EXPECT_NEAR(uhdType, 2 * deskType, 1);
    EXPECT_GE(phone, desk * 1.25f);
    EXPECT_GE(phoneType, deskType * 1.25f) << "a phone at arm's length reads like a desktop at a desk";
    EXPECT_LT(small, desk * 0.75f);
    EXPECT_GE(small, 44) << "still a finger's width";
    EXPECT_LT(smallType, deskType);
}

// What print-rect reports: a one-line label's ink as the frame draws it, a wrapped label's lines
// within its box, any other node's rectangle.
TEST(MainLayout, TheDrawnBoxOfATextIsWhereTheFrameDrawsIt) {
    App app;
    startWith(app, {1920, 1080}, 0, 2);
    RecordingHost drawn(1920, 1080);
    app.rt->redraw(drawn);
    for (const char* path : {"HMSWin/DateLine/Day/DayText", "AlarmWin/Time", "HMSWin/HourCard/StaticUp/HourDownUpText"}) {
        const DisplayItem* item = drawnText(drawn, app.node(path)->get<Label>());
        ASSERT_NE(item, nullptr) << path;
        const std::optional<RectF> ink = inkOnScreen(*item, item->text);
        ASSERT_TRUE(ink.has_value()) << path;
        const RectF box = drawnBox(*app.node(path));
        EXPECT_NEAR(box.x, ink->x, 0.5f) << path;
        EXPECT_NEAR(box.y, ink->y, 0.5f) << path;
        EXPECT_NEAR(box.w, ink->w, 0.5f) << path;
        EXPECT_NEAR(box.h, ink->h, 0.5f) << path;
    }
    EXPECT_EQ(drawnBox(*app.node("SettingBtn")), app.node("SettingBtn")->worldBounds());

    Node* saying = app.node("AphorismWin/aphorism");
    saying->get<Label>()->setText("Short.");
    const RectF area = saying->worldBounds(), line = drawnBox(*saying);
    EXPECT_TRUE(inside(line, area)) << line << " in " << area;
    EXPECT_LT(line.w, area.w / 4) << "one short line, not the whole box";
    EXPECT_NEAR(line.x + line.w / 2, area.x + area.w / 2, 1) << "centred";
    const float size = saying->get<Label>()->effectiveFontSize();
    EXPECT_NEAR(line.h, size * CaptionLineHeight, 1) << "one line high";
    saying->get<Label>()->setText("One.\nTwo.\nThree.");
    EXPECT_NEAR(drawnBox(*saying).h, 3 * size * CaptionLineHeight, 1) << "three lines";
    // A word wider than the box breaks between its letters: the lines stay within the box.
    saying->get<Label>()->setText(std::string(200, 'w'));
    const RectF broken = drawnBox(*saying);
    EXPECT_LE(broken.w, area.w + 0.5f);
    EXPECT_GE(broken.h, 2 * size * CaptionLineHeight - 1);
}

// The drawn digits, found by their colour: on every card of both flip designs, in every font,
// they stand clear of the card's edges (a digit cut off by its card touches the edge) and fill
// much of it.
TEST(FaceLayout, DrawnDigitsStayClearOfTheirCardEdges) {
    const testing::Rgb sky{86, 150, 214};  // palette colour 13, which nothing else on the face wears
    // A landscape and a portrait screen, smaller than the layout test's largest to keep it quick.
    for (const Size& s : {Size{1280, 720}, Size{720, 1560}})
        for (int font = 0; font < Fonts; ++font)
            for (int face : {0, 6}) {
                App app;
                app.prefs.setInt("FontColorId", 13);
                startWith(app, s, face, font);
                testing::TempDir dir;
                DiskTextResources resources(GROVE_RESOURCE_DIR, app.log);
                SdlHost host(HostOptions{true, false, s.w, s.h, "digits"}, app.log, resources);
                ASSERT_TRUE(host.ok());
                app.rt->redraw(host);
                ASSERT_TRUE(host.screenshot(dir / "shot.png"));
                const testing::Shot shot = testing::loadShot(dir / "shot.png");
                const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h) + " face " +
                                          std::to_string(face) + " font " + std::to_string(font);
                int inkedCards = 0;
                for (const char* c : {"HourCard", "MinuteCard", "SecondCard", "SecondCard2"}) {
                    const RectF r = app.node(std::string(FaceNames[face]) + "/" + c)->worldBounds();
                    int x0 = shot.w, y0 = shot.h, x1 = -1, y1 = -1;
                    for (int y = std::max(0, int(r.y)); y < std::min(shot.h, int(bottom(r))); ++y)
                        for (int x = std::max(0, int(r.x)); x < std::min(shot.w, int(right(r))); ++x)
                            if (shot.at(x, y).near(sky, 24)) {
                                x0 = std::min(x0, x), y0 = std::min(y0, y);
                                x1 = std::max(x1, x), y1 = std::max(y1, y);
                            }
                    EXPECT_GE(x1, 0) << where << " " << c << ": no digits drawn";
                    if (x1 < 0) continue;
                    ++inkedCards;
                    const float mx = r.w * 0.015f, my = r.h * 0.03f;
                    EXPECT_GE(x0, r.x + mx) << where << " " << c << " digits touch the left edge";
                    EXPECT_LE(x1, right(r) - mx) << where << " " << c << " digits touch the right edge";
                    EXPECT_GE(y0, r.y + my) << where << " " << c << " digits touch the top edge";
                    EXPECT_LE(y1, bottom(r) - my) << where << " " << c << " digits touch the bottom edge";
                    // Old-style figures (font 1) stand no taller than a lower-case letter.
                    EXPECT_GE(float(y1 - y0) / r.h, 0.3f) << where << " " << c << " digits are small for the card";
                }
                EXPECT_EQ(inkedCards, 4) << where;
            }
}

// The looks of what a frame draws over a rectangle, in draw order.
std::vector<uint64_t> looksOver(const DisplayList& list, const RectF& r) {
    const IRect area{int(r.x), int(r.y), int(r.w), int(r.h)};
    std::vector<uint64_t> out;
    for (const DisplayItem& d : list)
        if (overlaps(d.screenBounds(), area)) out.push_back(d.look);
    return out;
}

TEST(FaceLayout, AFlipHalfWayThroughIsNeitherTheOldNorTheNewCard) {
    App app;
    startWith(app, {1280, 720}, 0, 2);
    app.setTime(2026, 12, 22, 15, 30, 59);
    app.frames(40);  // the flip to :59 has ended; nothing moves until the minute turns
    RecordingHost screen(app.width, app.height);
    const RectF card = app.node("HMSWin/MinuteCard")->worldBounds();
    const IRect cardArea{int(card.x), int(card.y), int(card.w), int(card.h)};
    app.rt->redraw(screen);
    const std::vector<uint64_t> before = looksOver(screen.list(), card);
    while (app.clock.now().second() != 0) app.frame();  // the frame that starts the flip to 31
    app.frames(17);                                    // 0.3 s of the 0.6 s fold
    app.rt->redraw(screen);
    const std::vector<uint64_t> half = looksOver(screen.list(), card);
    EXPECT_TRUE(std::any_of(screen.damage().begin(), screen.damage().end(),
                            [&](const IRect& r) { return overlaps(r, cardArea); }))
        << "the folding card is drawn again";
    app.frames(30);  // past the end
    app.rt->redraw(screen);
    const std::vector<uint64_t> after = looksOver(screen.list(), card);

    EXPECT_NE(before, after) << "the minute card shows its new value";
    EXPECT_NE(before, half) << "half-way differs from the card before";
    EXPECT_NE(half, after) << "half-way differs from the card after";
    const std::vector<std::string> texts = screen.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "31"), texts.end()) << "the new minute is drawn";
}

}  // namespace
}  // namespace test
}  // namespace grove
