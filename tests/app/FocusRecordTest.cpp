// The focus record file and its window: the exact text of an add, the order of IDs, missing and
// unreadable files, and the rows, totals and chart of the window.
#include "AppFixture.hpp"
#include "focus/AlarmRecordList.hpp"
#include "engine/ScrollView.hpp"
#include "platform/Utf8.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

constexpr const char* kFile = "AlarmRecordList.json";

AlarmRecordList& records(App& app) { return *app.get<AlarmRecordList>("AlarmRecordListWin"); }
UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }

std::string record(const std::string& id, const std::string& start, const std::string& minutes = "25",
                   const std::string& tree = "0") {
    return R"({"ID": ")" + id + R"(", "StartTime": ")" + start + R"(", "EndTime": ")" + start + R"(", "TreeId": ")" +
           tree + R"(", "Time": ")" + minutes + R"(", "Dec": ""})";
}

TEST(FocusRecord, OneAddToAnEmptyListWritesExactlyThisText) {
    App app;
    app.start();
    EXPECT_EQ(app.files.files.at(kFile), "{\n    \"data\": []\n}") << "the first start creates the file";
    records(app).AddRecord("12/22/2026 8:41:00 PM", "12/22/2026 9:06:00 PM", "25", "2", "");
    EXPECT_EQ(app.files.files.at(kFile),
              "{\n"
              "    \"data\": [\n"
              "        {\n"
              "            \"ID\": \"1\",\n"
              "            \"StartTime\": \"12/22/2026 8:41:00 PM\",\n"
              "            \"EndTime\": \"12/22/2026 9:06:00 PM\",\n"
              "            \"TreeId\": \"2\",\n"
              "            \"Time\": \"25\",\n"
              "            \"Dec\": \"\"\n"
              "        }\n"
              "    ]\n"
              "}");
    EXPECT_EQ(records(app).JsonPath, "/memory/AlarmRecordList.json");
}

TEST(FocusRecord, AddsKeepTheirOrderAndLargerIdsComeFirst) {
    App app;
    app.files.files[kFile] = "{\"data\": [" + record("3", "a") + "," + record("1", "b") + "," + record("2", "c") + "]}";
    app.start();
    records(app).AddRecord("d", "d", "5", "1", "");
    records(app).AddRecord("e", "e", "5", "1", "");
    auto r = AlarmRecordList::fromJson(app.files.files.at(kFile));
    ASSERT_TRUE(r);
    std::vector<std::string> order;
    for (auto& x : r->data) order.push_back(x.ID + x.StartTime);
    EXPECT_EQ(order, (std::vector<std::string>{"3a", "2c", "1b", "1d", "1e"}));
}

TEST(FocusRecord, AnIdThatIsNotAnIntegerSortsAsZeroAndTheAddGoesOn) {
    App app;
    app.files.files[kFile] = "{\"data\": [" + record("x", "a") + "," + record("2", "b") + "]}";
    app.start();
    records(app).AddRecord("c", "c", "5", "1", "");
    auto r = AlarmRecordList::fromJson(app.files.files.at(kFile));
    ASSERT_TRUE(r && r->data.size() == 3);
    EXPECT_EQ(r->data[0].ID, "2");
    EXPECT_EQ(r->data[1].ID, "1");
    EXPECT_EQ(r->data[2].ID, "x");
    EXPECT_TRUE(app.log.contains("the ID \"x\" is not an integer; it sorts as 0"));
}

TEST(FocusRecord, AMissingFileIsStartedAndTheRecordKept) {
    App app;
    app.start();
    app.files.files.erase(kFile);
    records(app).AddRecord("s", "e", "10", "3", "");
    auto r = AlarmRecordList::fromJson(app.files.files.at(kFile));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->data.size(), 1u);
    EXPECT_EQ(r->data[0].TreeId, "3");
    EXPECT_TRUE(app.log.contains("读取的文件不存在！"));
}

TEST(FocusRecord, AnUnreadableFileIsKeptAsideAndANewOneStarted) {
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    for (const std::string& bad : {std::string("{\"data\": [oops"), std::string("[1, 2]"), std::string("{\"data\": 3}"),
                                   std::string("{\"data\": [{\"ID\": [1]}]}"), deep}) {
        App app;
        app.files.files[kFile] = bad;
        app.start();
        EXPECT_EQ(app.files.files.at(kFile), bad) << "the first start leaves an existing file alone";
        records(app).AddRecord("s", "e", "10", "3", "");
        const std::string aside = "AlarmRecordList.json.corrupt-20261222-210600";
        ASSERT_EQ(app.files.files.count(aside), 1u) << bad.substr(0, 40);
        EXPECT_EQ(app.files.files.at(aside), bad);
        auto r = AlarmRecordList::fromJson(app.files.files.at(kFile));
        ASSERT_TRUE(r);
        ASSERT_EQ(r->data.size(), 1u);
        EXPECT_TRUE(app.log.contains("it is kept as " + aside));
    }
}

// In the 12-hour display each language writes its own way: "8:41 PM", and in Chinese the mark
// first, "下午8:41".
TEST(FocusRecord, TwelveHourTimesFollowTheLanguage) {
    const struct {
        const char* language;
        const char* text;
    } cases[] = {{"English", "Tue, Dec 22   8:41 PM \u2013 9:06 PM"},
                 {"Chinese", "12月22日 周二   下午8:41 \u2013 下午9:06"}};
    for (const auto& c : cases) {
        App app;
        app.start();
        ModelManager& m = *app.scene().findComponent<ModelManager>("ModelManager");
        m.Time24Mode = 0;
        m.DisplayLanguage = c.language;
        records(app).AddRecord("12/22/2026 8:41:00 PM", "12/22/2026 9:06:00 PM", "25", "2", "");
        ui(app).OpenAlarmRecordListWin();
        app.seconds(0.6);
        EXPECT_EQ(app.textOf("AlarmRecordListWin/Row0/TimeBetween"), c.text) << c.language;
    }
}

TEST(FocusRecord, TheWindowListsNoneOneAndManyNewestFirst) {
    App app;
    app.start();
    ui(app).OpenAlarmRecordListWin();
    app.seconds(0.6);
    EXPECT_TRUE(app.shown("AlarmRecordListWin/NoRecordTips"));
    EXPECT_EQ(app.node("AlarmRecordListWin/parentTransForm")->childCount(), 0u);
    EXPECT_EQ(app.textOf("AlarmRecordListWin/TodayText"), "Today  0 min");

    records(app).AddRecord("12/22/2026 8:41:00 PM", "12/22/2026 9:06:00 PM", "25", "2", "");
    app.frame();
    EXPECT_FALSE(app.shown("AlarmRecordListWin/NoRecordTips"));
    ASSERT_EQ(app.node("AlarmRecordListWin/parentTransForm")->childCount(), 1u);
    EXPECT_EQ(app.textOf("AlarmRecordListWin/Row0/TimeBetween"), "Tue, Dec 22   20:41 \u2013 21:06");
    EXPECT_EQ(app.textOf("AlarmRecordListWin/Row0/Dec"), "25 min");
    EXPECT_TRUE(app.shown("AlarmRecordListWin/Row0/TreeIcon/Tree2"));
    // The hidden tip takes no room: the list follows the chart by its own gap.
    const RectF chart = app.node("AlarmRecordListWin/Chart")->worldBounds();
    const RectF list = app.node("AlarmRecordListWin/ListArea")->worldBounds();
    EXPECT_NEAR(list.y - (chart.y + chart.h), 24.0f, 1.0f);
    EXPECT_NEAR(list.h, 112.0f, 1.0f) << "as high as its one row";
    EXPECT_FALSE(app.shown("AlarmRecordListWin/Row0/TreeIcon/Tree0"));

    // Fourteen more over the days before; one whose times cannot be read.
    for (int i = 1; i <= 13; ++i) {
        const DateTime t = DateTime::fromParts(2026, 12, 22, 8, 0, 0).addMinutes(-i * 12 * 60);
        records(app).AddRecord(datefmt::general(t, "English"), datefmt::general(t.addMinutes(30), "English"), "30",
                               std::to_string(i % 8), "");
    }
    records(app).AddRecord("sometime", "later", "15", "9", "");
    app.frame();
    ASSERT_EQ(app.node("AlarmRecordListWin/parentTransForm")->childCount(), 15u);
    EXPECT_EQ(app.textOf("AlarmRecordListWin/Row0/TimeBetween"), "Time unknown");
    EXPECT_EQ(app.textOf("AlarmRecordListWin/Row0/Dec"), "15 min");
    EXPECT_EQ(app.textOf("AlarmRecordListWin/Row14/TimeBetween"), "Tue, Dec 22   20:41 \u2013 21:06");
    // Today: the 25 minutes and the records of 8:00 and 20:00 the day before? No: of today only.
    EXPECT_EQ(app.textOf("AlarmRecordListWin/TodayText"), "Today  25 min");
    // The week began on Monday the 21st: today's 25, and 20:00, 8:00 on the 21st.
    EXPECT_EQ(app.textOf("AlarmRecordListWin/WeekText"), "This week  85 min");
    EXPECT_EQ(app.textOf("AlarmRecordListWin/Day6/DayName"), "Tue");
    EXPECT_EQ(app.textOf("AlarmRecordListWin/Day6/DayMinutes"), "25");
    EXPECT_EQ(app.textOf("AlarmRecordListWin/Day5/DayMinutes"), "60");
    // The list area grows with its rows, and the window scrolls to the last one.
    EXPECT_GE(app.node("AlarmRecordListWin/parentTransForm")->offsetMax().y, 15 * 100.0f);

    // A restart keeps everything.
    app.restart();
    ui(app).OpenAlarmRecordListWin();
    app.seconds(0.6);
    EXPECT_EQ(app.node("AlarmRecordListWin/parentTransForm")->childCount(), 15u);
}

TEST(FocusRecord, OpeningWithoutAFileLogsTheErrorAndShowsAnEmptyList) {
    App app;
    app.start();
    app.files.files.erase(kFile);
    ui(app).OpenAlarmRecordListWin();
    app.seconds(0.6);
    EXPECT_TRUE(app.log.contains("读取的文件不存在！"));
    EXPECT_TRUE(app.shown("AlarmRecordListWin/NoRecordTips"));
}

// A long record makes row nodes only for the rows in view and a margin, the list area as high
// as all of them; scrolling makes the rows that come into view. Row texts are cut by
// characters, never inside one.
TEST(FocusRecord, ALongListMakesOnlyTheRowsInViewAndCutsTextsByCharacters) {
    constexpr int N = 3000;
    std::string dec;
    for (int i = 0; i < 100; ++i) dec += "专";  // three bytes each
    std::string text = "{\"data\": [";
    for (int i = 0; i < N; ++i) {
        const DateTime t = DateTime::fromParts(2026, 1, 1, 8, 0, 0).addMinutes(i * 60.0);
        const std::string g = datefmt::general(t, "English");
        text += std::string(i ? "," : "") + R"({"ID": "1", "StartTime": ")" + g + R"(", "EndTime": ")" + g +
                R"(", "TreeId": "1", "Time": "1)" + std::string(20, '5') + R"(", "Dec": ")" + dec + R"("})";
    }
    App app;
    app.files.files[kFile] = text + "]}";
    app.start();
    ui(app).OpenAlarmRecordListWin();
    app.seconds(0.6);
    Node* list = app.node("AlarmRecordListWin/parentTransForm");
    EXPECT_LT(list->childCount(), 80u);
    EXPECT_GT(list->childCount(), 5u);
    EXPECT_EQ(list->offsetMax().y, N * records(app).RowHeight);
    const std::string shown = app.textOf("AlarmRecordListWin/Row0/Dec");
    EXPECT_TRUE(utf8::isValid(shown));
    // The minutes text that is not a number: its first 12 characters; the description: 80.
    EXPECT_EQ(shown, "155555555555 min  \u00b7  " + std::string(utf8::cut(dec, 80)));

    auto* view = app.get<ScrollView>("AlarmRecordListWin/Scroll");
    ASSERT_NE(view, nullptr);
    view->scrollTo(view->maxOffset());
    app.frames(2);
    EXPECT_LT(list->childCount(), 80u);
    EXPECT_EQ(list->find("Row0"), nullptr) << "scrolled away";
    EXPECT_EQ(app.textOf("AlarmRecordListWin/Row" + std::to_string(N - 1) + "/TimeBetween"), "Thu, Jan 1   08:00 \u2013 08:00");
    app.tap("AlarmRecordListWin/Row" + std::to_string(N - 1));  // on screen: a tap reaches it

    // A row out of view, asked for by name, is scrolled to and made, and stays while it is held.
    Node* middle = app.node("AlarmRecordListWin/Row1500");
    ASSERT_NE(middle, nullptr);
    EXPECT_TRUE(app.shown("AlarmRecordListWin/Row1500"));
    const RectF port = app.node("AlarmRecordListWin/Scroll")->worldBounds();
    EXPECT_NEAR(middle->worldBounds().y, port.y, 1.0f);
    view->scrollTo(0);
    app.frames(2);
    EXPECT_EQ(list->find("Row1500"), middle);
    EXPECT_LT(list->childCount(), 80u);
    EXPECT_EQ(app.scene().findPath("AlarmRecordListWin/Row" + std::to_string(N)), nullptr);
}

// The file is outside text: its load is logged as a short, safe quote, whatever it holds.
TEST(FocusRecord, TheLogQuotesTheFileShortAndSafe) {
    App app;
    app.files.files[kFile] = "{\"data\": [" + record("1", "\x1b]0;owned\x07") + "]}" + std::string(100000, ' ');
    app.start();
    records(app).AddRecord("s", "e", "10", "3", "");
    int loads = 0;
    for (const std::string& l : app.log.lines()) {
        if (l.rfind("json:  ", 0) != 0) continue;
        ++loads;
        EXPECT_LT(l.size(), 300u);
        for (unsigned char c : l) EXPECT_GE(c, 0x20) << l;
    }
    EXPECT_GE(loads, 1);
}

// What the reader takes from a file, and what it refuses, case by case: numbers as their text,
// null and missing members as empty, unknown members and other root members passed over, the
// last of two equal members.
TEST(FocusRecord, TheReaderTakesMembersAsAJsonDocumentHoldsThem) {
    const struct {
        const char* text;
        const char* read;  // "ID/StartTime/Time/Dec|..." or, prefixed by '!', the reason
    } cases[] = {
        {R"({"data": []})", ""},
        {R"({"x": {"data": 1}, "data": [{"ID": 2, "Time": 2.5, "Dec": null, "More": {"a": [1]}}], "y": [[]]})",
         "2//2.5/"},
        {R"({"data": [{"ID": "1", "ID": "7", "StartTime": "s\u00e9"}], "data": [{"Time": "3"}, {}]})", "//3/|///"},
        {R"({"data": [{"ID": 18446744073709551615, "Dec": "\"q\""}]})", "18446744073709551615///\"q\""},
        {R"([{"data": []}])", "!the file does not hold a JSON object"},
        {R"({"date": []})", "!the object has no \"data\""},
        {R"({"data": {}})", "!\"data\" is not an array"},
        {R"({"data": [1]})", "!a record is not an object"},
        {R"({"data": [{"Dec": true}]})", "!the member \"Dec\" of a record is not a string"},
        {R"({"data": [{"ID": ["1"]}]})", "!the member \"ID\" of a record is not a string"},
        {R"({"data": [{"ID": "1"}])", "!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        const auto got = AlarmRecordList::fromJson(c.text, &why);
        if (c.read[0] == '!') {
            EXPECT_FALSE(got);
            if (c.read[1]) EXPECT_EQ(why, c.read + 1);
            else EXPECT_FALSE(why.empty());
            continue;
        }
        ASSERT_TRUE(got) << why;
        std::string read;
        for (const auto& r : got->data)
            read += (read.empty() && &r == &got->data.front() ? "" : "|") + r.ID + "/" + r.StartTime + "/" + r.Time + "/" + r.Dec;
        EXPECT_EQ(read, c.read);
    }
}

// An add to a file in the app's own form writes the same text as a full rewrite would, finds a
// period already there, and a file in any other form (an ID other than "1") is sorted as ever.
TEST(FocusRecord, AnAddToTheAppsOwnFileWritesWhatAFullRewriteWould) {
    auto rec = [](const std::string& id, const std::string& start, const std::string& dec = "") {
        return AlarmRecordListJson{id, start, start + " later", "3", "25", dec};
    };
    const AlarmRecords before{{rec("1", "a", "say \"hi\"\n\x01"), rec("1", "b", "专注")}};
    App app;
    app.files.files[kFile] = AlarmRecordList::toJson(before);
    app.start();
    ASSERT_TRUE(records(app).AddRecord("c", "c later", "25", "3", "\t"));
    AlarmRecords after = before;
    after.data.push_back(rec("1", "c", "\t"));
    EXPECT_EQ(app.files.files.at(kFile), AlarmRecordList::toJson(after));
    ASSERT_TRUE(records(app).AddRecord("b", "b later", "25", "3", ""));
    EXPECT_EQ(app.files.files.at(kFile), AlarmRecordList::toJson(after)) << "b is there already";

    app.files.files[kFile] = AlarmRecordList::toJson({{rec("1", "a"), rec("2", "b")}});
    ASSERT_TRUE(records(app).AddRecord("c", "c later", "25", "3", ""));
    EXPECT_EQ(app.files.files.at(kFile), AlarmRecordList::toJson({{rec("2", "b"), rec("1", "a"), rec("1", "c")}}));
}

// A file like the app's own at its start and end but holding more, here a second root member
// with records of its own, is read rather than patched: the period lands in "data" and is added
// even when a record outside "data" has its start.
TEST(FocusRecord, AnAddToAFileThatOnlyLooksLikeTheAppsOwnKeepsThePeriod) {
    auto rec = [](const std::string& start) { return AlarmRecordListJson{"1", start, start + " later", "3", "25", ""}; };
    const std::string between = "\n        },\n        {\n";
    std::string text = AlarmRecordList::toJson({{rec("a"), rec("x")}});
    text.replace(text.find(between), between.size(), "\n        }\n    ],\n    \"kept\": [\n        {\n");
    for (const std::string start : {"c", "x"}) {
        SCOPED_TRACE(start);
        App app;
        app.files.files[kFile] = text;
        app.start();
        ASSERT_TRUE(records(app).AddRecord(start, start + " later", "25", "3", ""));
        const auto read = AlarmRecordList::fromJson(app.files.files.at(kFile));
        ASSERT_TRUE(read);
        ASSERT_EQ(read->data.size(), 2u);
        EXPECT_EQ(read->data[0].StartTime, "a");
        EXPECT_EQ(read->data[1].StartTime, start);
    }
}

}  // namespace
}  // namespace grove::test
