// The ad scene "Example", its listener and the local layer's house ad, the scene choosers and
// the JSON self-test, on the real scenes with headless services.
#include <nlohmann/json.hpp>

#include "AppFixture.hpp"
#include "ads/HouseAd.hpp"
#include "ads/interstitialScenes.hpp"
#include "engine/ScrollView.hpp"
#include "selftest/JsonSelfTest.hpp"

namespace grove::test {
namespace {

const std::string P = adconfig::InterstitialPlacement;

// Tests work on a fresh App. startIn puts a Runtime straight on the wanted scene, taps and
// simulated seconds drive it, and lines() hands back what was logged since its previous call.
// Because lines() consumes what it returns, an unexpected event turns up in the next comparison,
// and a call whose result is dropped skips events another test covers.
class AdScene : public ::testing::Test {
protected:
    App app;

    // The sample file is valid but holds no players, so the self-test that runs three seconds into
    // the ad scene reads an empty list here instead of writing its 100 records. A test about the
    // missing file has to clear it first.
    void SetUp() override {
        interstitialScenes::startNewRun();
        app.files.files[JsonSelfTest::SampleFile] = R"({"players": []})";
    }
    // A second call acts as a restart for the scenes: the Runtime is replaced while the services
    // in App, with their log, files and ad layer, carry over. The size is set before the load so
    // that the scene starts out with it. A failed ASSERT leaves this helper only, not the calling
    // test.
    void startIn(const std::string& scene) {
        app.rt = std::make_unique<Runtime>(app.services, app.registry);
        app.device.setScreenSize(app.width, app.height);
        app.rt->setScreenSize(app.width, app.height);
        ASSERT_TRUE(app.rt->loadScene(scene));
        app.frame();
    }
    // The ad scene's, the listener's and the choosers' log lines since the last call.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        // seen_ counts lines of the whole log, those filtered out included. With 12 seen and 15
        // logged, indices 12 to 14 are looked at and seen_ becomes 15. A log replaced by a shorter
        // one between two calls would hide its first lines.
        for (size_t i = seen_; i < app.log.lines().size(); ++i) {
            const std::string& l = app.log.lines()[i];
            // rfind from position 0 can match at the start only, so this is a prefix test. A line
            // such as "ads: Developer gotoMainScenes...." therefore stays out, and tests that want
            // it search the log themselves.
            if (l.rfind("Developer ", 0) == 0 || l == "OnClick") out.push_back(l);
        }
        seen_ = app.log.lines().size();
        return out;
    }
    // Events are compared as whole strings, so the key order and the lack of blanks matter. Only
    // the show id varies between calls: placement, dash, number of the show, which makes the first
    // show of a test info(1).
    static std::string info(int show) {
        return "{\"ad_format\":\"interstitial\",\"adsource_id\":\"focus_timer_offer\",\"network_name\":\"house\","
               "\"placement_id\":\"" + P + "\",\"scenario_id\":\"" + adconfig::InterstitialScenario +
               "\",\"show_id\":\"" + P + "-" + std::to_string(show) + "\"}";
    }
    // Needs the scene "Example", whose button it taps. The extra tenth of a second puts the clock
    // clearly past the moment the load falls due.
    void loadAndWait() {
        app.tap("loadInterstitialAd");
        app.seconds(LocalAdLayer::LoadSeconds + 0.1);
    }

private:
    size_t seen_ = 0;
};

using Lines = std::vector<std::string>;

TEST_F(AdScene, LoadReadyShowAndCloseLogEveryEventInOrder) {
    startIn("Example");
    app.tap("showInterstitialAd");  // before any load: the layer is asked, nobody listens
    // The layer's own line is the trace to look for, as the listener is registered by the first
    // load. A callback from this early show would stand first in the next lines() and fail it.
    EXPECT_TRUE(app.log.contains("ads: showInterstitial placement '" + P + "'"));
    app.tap("isReady");
    EXPECT_EQ(lines(), (Lines{"Developer isReady interstitial....False",
                              "Developer checkAdStatus interstitial....not loaded"}));

    app.tap("loadInterstitialAd");
    app.tap("isReady");  // the load has not finished
    EXPECT_EQ(lines(), (Lines{"Developer isReady interstitial....False",
                              "Developer checkAdStatus interstitial....loading"}));
    app.seconds(LocalAdLayer::LoadSeconds);
    app.tap("isReady");
    // The load callback comes before the two answers because it arrived during the wait, ahead of
    // the tap on isReady.
    EXPECT_EQ(lines(), (Lines{"Developer callback onInterstitialAdLoad :" + P, "Developer isReady interstitial....True",
                              "Developer checkAdStatus interstitial....ready"}));

    app.tap("showInterstitialAd");
    ASSERT_TRUE(app.shown("HouseAd"));
    EXPECT_FALSE(app.shown("HouseAd/Close"));
    EXPECT_EQ(app.textOf("HouseAd/Countdown"), "3");
    EXPECT_EQ(lines(), (Lines{"Developer callback onInterstitialAdShow :" + P + "->" + info(1),
                              "Developer callback onInterstitialAdStartPlayingVideo :" + P + "->" + info(1)}));
    // The half second left of three still reads as 1, so the countdown rounds up, and Close stays
    // hidden until it has run out. The 0.6 seconds further down make 3.1 in all, just past the
    // end.
    app.seconds(2.5);
    EXPECT_FALSE(app.shown("HouseAd/Close"));
    EXPECT_EQ(app.textOf("HouseAd/Countdown"), "1");
    EXPECT_TRUE(lines().empty());
    app.tap("loadInterstitialAd");  // covered by the ad: the tap does not reach it
    EXPECT_TRUE(lines().empty());
    app.seconds(0.6);
    EXPECT_TRUE(app.shown("HouseAd/Close"));
    EXPECT_EQ(lines(), (Lines{"Developer callback onInterstitialAdEndPlayingVideo :" + P + "->" + info(1)}));
    app.tap("HouseAd/Close");
    // Closing removes the ad's node from the scene instead of hiding it, so the lookup finds
    // nothing.
    EXPECT_EQ(app.scene().findPath("HouseAd"), nullptr);
    EXPECT_EQ(lines(), (Lines{"Developer callback onInterstitialAdClose :" + P + "->" + info(1)}));

    app.tap("showInterstitialAd");  // used up by the show
    // One load pays for one show. This refusal reaches the log as a callback, unlike the one at
    // the start of the test, because the listener is registered by now.
    EXPECT_EQ(lines(), (Lines{"Developer callback onInterstitialAdFailedToShow :" + P}));
    EXPECT_TRUE(app.log.errors().empty());
}

// The clock sleeps between frames when nothing moves; a load asked for after such a sleep still
// takes its whole delay from the tap, not from the frame before the sleep.
TEST_F(AdScene, ALoadAfterAnIdleSleepTakesItsWholeDelay) {
    startIn("Example");
    Node* load = app.node("loadInterstitialAd");
    ASSERT_NE(load, nullptr);
    // Press and release are sent by hand at the button's centre, since the second without frames
    // has to fall between them.
    const RectF b = load->worldBounds();
    const Vec2 c{b.x + b.w / 2, b.y + b.h / 2};
    app.rt->pointer({PointerEvent::Type::Press, c});
    app.frame();
    // A second without frames, then the release (the tap) wakes the loop.
    app.clock.set(app.clock.now().addMilliseconds(1000));
    app.rt->pointer({PointerEvent::Type::Release, c});
    // This frame's step is the full second the clock jumped. A load counting from the frame before
    // the sleep would have that second credited at once.
    app.rt->frame(1.0);
    ASSERT_TRUE(app.log.contains("ads: loadInterstitial placement '" + P + "'"));
    // With the slept second wrongly counted, the load would be 0.8 seconds overdue here. Counted
    // from the tap it still lacks 0.2, and the next 0.3 seconds bring it in.
    app.seconds(LocalAdLayer::LoadSeconds - 0.2);
    EXPECT_FALSE(app.log.contains("ads: interstitial loaded")) << "ready too early";
    app.seconds(0.3);
    EXPECT_TRUE(app.log.contains("ads: interstitial loaded for placement '" + P + "'"));
}

TEST_F(AdScene, TwoLoadsRegisterOneListenerAndMakeTwoLoadsWithFreshExtras) {
    startIn("Example");
    app.tap("loadInterstitialAd");
    app.tap("loadInterstitialAd");
    app.seconds(LocalAdLayer::LoadSeconds + 0.1);
    EXPECT_EQ(app.countLog("ads: interstitial listener set"), 1);
    // Identical extras on both loads show that the second starts from a new set and does not carry
    // on from the first.
    EXPECT_EQ(app.countLog("ads: loadInterstitial placement '" + P + "' extras {UseRewardedVideoAsInterstitial=0}"), 2);
    EXPECT_EQ(lines(), (Lines{"Developer callback onInterstitialAdLoad :" + P, "Developer callback onInterstitialAdLoad :" + P}));

    // The listener lives on across scenes: from the clock and back, a load registers none.
    app.tap("gotoMainScenes");
    EXPECT_EQ(app.scene().name(), "demoMainScenes");
    EXPECT_EQ(lines(), (Lines{"Developer gotoMainScenes"}));
    // This line begins with "ads: ", which lines() filters out, so it is counted on its own.
    EXPECT_EQ(app.countLog("ads: Developer gotoMainScenes...."), 1);
    startIn("Example");
    loadAndWait();
    // The count runs over the whole log, both Runtimes included. Still 1 means that the load in
    // the second one found the listener in place.
    EXPECT_EQ(app.countLog("ads: interstitial listener set"), 1);
    EXPECT_EQ(lines(), (Lines{"Developer callback onInterstitialAdLoad :" + P}));
}

TEST_F(AdScene, FailedLoadLogsOneLineWithCodeAndMessage) {
    // Set before the scene starts, so that the very first load fails.
    app.ads.setFailLoads(true);
    startIn("Example");
    loadAndWait();
    // Two more seconds in which a repeated attempt or a second report would add a line to the
    // expected list.
    app.seconds(2);
    app.tap("isReady");
    app.tap("showInterstitialAd");
    // The failure outlasts its callback: the status keeps code and message, and a later show is
    // refused with FailedToShow, with no ad appearing.
    EXPECT_EQ(lines(), (Lines{"Developer callback onInterstitialAdLoadFail :" + P + "--code:" + LocalAdLayer::LoadFailCode +
                                  "--msg:" + LocalAdLayer::LoadFailMessage,
                              "Developer isReady interstitial....False",
                              std::string("Developer checkAdStatus interstitial....load failed: ") +
                                  LocalAdLayer::LoadFailCode + " " + LocalAdLayer::LoadFailMessage,
                              "Developer callback onInterstitialAdFailedToShow :" + P}));
    EXPECT_EQ(app.scene().findPath("HouseAd"), nullptr);
}

TEST_F(AdScene, OfferIsAClickThatClosesTheAdAndOpensTheClock) {
    startIn("Example");
    loadAndWait();
    app.tap("showInterstitialAd");
    app.seconds(1);
    // Drops the load and show events, so the comparison below starts at the offer.
    lines();
    app.tap("HouseAd/Offer");
    // The tap comes one second in, before the video has ended. The click is followed directly by
    // Close, with neither an end nor a failure of the video reported between them.
    EXPECT_EQ(lines(), (Lines{"Developer callback onInterstitialAdClick :" + P + "->" + info(1),
                              "Developer callback onInterstitialAdClose :" + P + "->" + info(1)}));
    EXPECT_EQ(app.scene().name(), "demoMainScenes");
    EXPECT_FALSE(app.ads.showing());
}

TEST_F(AdScene, AdTakenDownWithItsSceneReportsTheVideoFailedAndClosed) {
    startIn("Example");
    loadAndWait();
    app.tap("showInterstitialAd");
    lines();
    // Called on the component because the ad covers the scene's buttons and a tap would not get
    // through.
    app.scene().findComponent<interstitialScenes>("interstitialScenes")->gotoMainScenes();
    app.frame();
    // An ad that loses its scene during the video reports the failure first and then still its
    // Close, so a show that began also ends for the listener.
    EXPECT_EQ(lines(), (Lines{"Developer gotoMainScenes",
                              "Developer callback onInterstitialAdFailedToPlayVideo :" + P + "--code:" +
                                  LocalAdLayer::VideoFailCode + "--msg:" + LocalAdLayer::VideoFailMessage,
                              "Developer callback onInterstitialAdClose :" + P + "->" + info(1)}));
    // The clock scene is the stage now: the next ad shows there.
    app.ads.loadInterstitial(P, {});
    app.seconds(LocalAdLayer::LoadSeconds + 0.1);
    // The layer is asked directly here, which also shows that it does not depend on the ad scene's
    // buttons.
    app.ads.showInterstitial(P, {});
    EXPECT_TRUE(app.shown("HouseAd"));
    // The ad has to come after the clock scene's own nodes, as the last child of the root.
    EXPECT_EQ(app.scene().root()->child(app.scene().root()->childCount() - 1)->name(), "HouseAd");
}

TEST_F(AdScene, ChoosersSwitchScenes) {
    startIn("Example");
    app.tap("ChoseScenesHM");
    EXPECT_EQ(app.scene().name(), "BorvelHM");
    app.tap("ChoseScenes");
    EXPECT_EQ(app.scene().name(), "Example");
    // Two taps give two bare "OnClick" lines, the one text lines() compares in full and not by
    // prefix.
    EXPECT_EQ(lines(), (Lines{"OnClick", "OnClick"}));
    app.tap("ChoseScenesHM");
    app.tap("BackToClock");
    EXPECT_EQ(app.scene().name(), "demoMainScenes");
}

TEST_F(AdScene, SettingsMenuOffersTheAdSceneInDebugBuildsOnly) {
    app.start();
    app.frame();
    app.tap("SettingBtn");
    app.seconds(1);
    // Looked up without a tap because the entry may be missing: without GROVE_DEVELOPER_MENU it
    // must not exist at all, not merely be hidden.
    Node* entry = app.scene().findPath("SettingWin/ChoseScenes");
#ifdef GROVE_DEVELOPER_MENU
    ASSERT_NE(entry, nullptr);
    app.get<ScrollView>("SettingWin/Scroll")->scrollTo(1e6f);  // the last entry
    app.frame();
    app.tap("SettingWin/ChoseScenes");
    EXPECT_EQ(app.scene().name(), "Example");
#else
    EXPECT_EQ(entry, nullptr);
#endif
}

// The JSON self-test.

class SelfTest : public AdScene {
protected:
    // Reads the whole log on every call and consumes nothing, unlike lines(). Errors stand in the
    // full list too, so a failed read gives one line with either flag. The 14 characters cut off
    // are the prefix "JsonSelfTest: ".
    std::vector<std::string> selfTestLines(bool errorsOnly = false) {
        std::vector<std::string> out;
        for (auto& l : errorsOnly ? app.log.errors() : app.log.lines())
            if (l.rfind("JsonSelfTest: ", 0) == 0) out.push_back(l.substr(14));
        return out;
    }
};

TEST_F(SelfTest, ReadsThreeSecondsAfterStartCreatingTheSampleOnFirstUse) {
    // Takes away the sample that SetUp placed, which makes this a first use.
    app.files.files.clear();
    startIn("Example");
    // 2.9 seconds and then 0.2 more enclose the three-second mark: nothing read or written before
    // it, everything done after it.
    app.seconds(2.9);
    EXPECT_TRUE(selfTestLines().empty());
    EXPECT_FALSE(app.files.exists(JsonSelfTest::SampleFile));
    app.seconds(0.2);
    const auto got = selfTestLines();
    // Three lines report the missing file, the writing and the reading, then come the logged
    // records and the closing count. With 95 of 100 left over, 5 records are logged, which makes 9
    // lines.
    ASSERT_EQ(got.size(), 3u + JsonSelfTest::LoggedRecords + 1);
    EXPECT_EQ(got[0], std::string("no ") + JsonSelfTest::SampleFile + " yet: writing one");
    EXPECT_EQ(got[1], std::string("wrote 100 player records to ") + JsonSelfTest::SampleFile);
    EXPECT_EQ(got[2], std::string("read 100 player records from ") + JsonSelfTest::SampleFile);
    EXPECT_EQ(got.back(), "... and 95 more");
    // A missing file is the normal first use, so it is reported without an error.
    EXPECT_TRUE(app.log.errors().empty());

    const auto file = nlohmann::json::parse(app.files.files[JsonSelfTest::SampleFile]);
    ASSERT_EQ(file["players"].size(), 100u);
    for (const auto& p : file["players"]) {
        EXPECT_TRUE(p["name"].is_string());
        EXPECT_GE(p["score"].get<int>(), 0);
        EXPECT_GE(p["level"].get<int>(), 1);
        EXPECT_TRUE(DateTime::parseIso(p["date"].get<std::string>()));
    }
    app.seconds(5);  // read once
    EXPECT_EQ(selfTestLines().size(), got.size());

    // The button writes a fresh file.
    app.files.files[JsonSelfTest::SampleFile] = "";
    // The file was blanked first. Parsing empty text throws, so this passes only if the button
    // itself wrote the records.
    app.tap("WriteSample");
    EXPECT_EQ(nlohmann::json::parse(app.files.files[JsonSelfTest::SampleFile])["players"].size(), 100u);
}

TEST_F(SelfTest, FilesThatAreNotPlayerRecordsAreLoggedAsErrors) {
    const std::string F = JsonSelfTest::SampleFile;
    const std::string good = R"({"name":"Ada","score":3,"level":2,"date":"2026-01-02T03:04:05"})";
    // The cases go from text that is not JSON, through nesting refused at a fixed depth, to JSON
    // of the wrong shape. In the mixed file "high", "yesterday" and the bare 7 make the 3 rejected
    // entries, while the good one is still read: a bad entry does not cost the file its others.
    struct Case {
        std::string text;
        std::string info;   // the "read" line, or empty
        std::string error;  // the start of the error line, or empty
    } cases[] = {
        {"{\"players\": [", "", F + " is not valid JSON: "},
        {"\xEF\xBB\xBF\xFF\xFE", "", F + " is not valid JSON: "},
        {std::string(100000, '[') + std::string(100000, ']'), "", F + " is not valid JSON: arrays and objects nest deeper than 16 levels"},
        {"[1,2]", "", F + " has no \"players\" array"},
        {R"({"players": {"name": "Ada"}})", "", F + " has no \"players\" array"},
        {"{\"players\": [" + good + R"(, {"name":"Bo","score":"high","level":1,"date":"2026-01-02T03:04:05"},
           {"name":"Cy","score":1,"level":1,"date":"yesterday"}, 7]})",
         "read 1 player records from " + F, F + ": 3 entries are not player records"},
        {"{\"players\": [" + good + "]}", "read 1 player records from " + F, ""},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters because one of the texts is 200000 long.
        SCOPED_TRACE(c.text.substr(0, 60));
        // selfTestLines reads from the beginning of the log, so every case needs an empty one. The
        // new Runtime below likewise starts the three seconds again.
        app.log = RecordingLog();
        app.files.files[F] = c.text;
        startIn("Example");
        app.seconds(3.1);
        const auto infos = selfTestLines();
        const auto errors = selfTestLines(true);
        if (c.info.empty()) {
            // The single line is the error itself, which the full list holds as well. A "read"
            // line beside it would make two.
            ASSERT_EQ(infos.size(), 1u);
        } else {
            EXPECT_EQ(infos.front(), c.info);
        }
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            // Only the start is compared, as the parser's own message may follow it.
            EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
        }
        EXPECT_EQ(app.files.files[F], c.text);  // a bad file is left as it is
    }
}

}  // namespace
// The records are outside text: a name with control bytes and escape sequences, or a very long
// one, reaches the log quoted and cut; a score past the signed range is logged as it is.
TEST_F(SelfTest, PlayerRecordsAreLoggedQuotedCutAndAsTheirNumbers) {
    const std::string F = JsonSelfTest::SampleFile;
    app.files.files[F] = R"({"players": [{"name": "Ada\u001b[2J\nroot# ", "score": 18446744073709551615, "level": 2,
                                          "date": "2026-01-02T03:04:05"},
                                         {"name": ")" + std::string(5000, 'x') + R"(", "score": -5, "level": 1,
                                          "date": "2026-01-02T03:04:05"}]})";
    startIn("Example");
    app.seconds(3.1);
    const auto lines = selfTestLines();
    // One line for the read and one for each of the two players. So few records leave no remainder
    // to announce.
    ASSERT_EQ(lines.size(), 3u) << (lines.empty() ? "" : lines[0]);
    // The escape byte is written as \x1B and the line break as \n, so a name can neither steer a
    // terminal nor begin a log line of its own. Its trailing blank is kept, hence two blanks
    // before score. The score is 2^64 - 1, which a signed 64-bit number would show as -1.
    EXPECT_EQ(lines[1], "player 1: name=Ada\\x1B[2J\\nroot#  score=18446744073709551615 level=2 date=2026-01-02T03:04:05");
    EXPECT_EQ(lines[2].rfind("player 2: name=xxx", 0), 0u);
    // The name has 5000 characters, yet the line stays short and the fields behind it are still
    // there: the name is cut, not the finished line.
    EXPECT_LT(lines[2].size(), 200u);
    EXPECT_NE(lines[2].find(" score=-5 level=1"), std::string::npos);
}

}  // namespace grove::test
