/*
 * Drives the local ad layer through loading, showing and closing an interstitial, with a clock
 * that moves only when a test calls advance. A recording listener turns the callbacks into lines,
 * so whole event sequences can be compared in order. A fake stage stands in for the screen and
 * decides whether an ad may open. The remaining tests cover the JSON form of the callback info and
 * the logging of rewarded videos.
 */
#include "platform/LocalAdLayer.hpp"

#include <gtest/gtest.h>

#include "platform/headless/RecordingLog.hpp"

namespace grove {
namespace {

// Records every event as "event placement detail".
struct Events : InterstitialListener {
    std::vector<std::string> seen;
    // An empty detail adds no trailing space, so a show without a scenario reads "shown p1".
    void add(const std::string& e, const std::string& p, const std::string& d = "") {
        seen.push_back(e + " " + p + (d.empty() ? "" : " " + d));
    }
    void onInterstitialAdLoad(const std::string& p) override { add("loaded", p); }
    void onInterstitialAdLoadFail(const std::string& p, const std::string& c, const std::string& m) override {
        add("loadFailed", p, c + " " + m);
    }
    void onInterstitialAdShow(const std::string& p, const AdCallbackInfo& i) override { add("shown", p, i.scenarioId); }
    void onInterstitialAdFailedToShow(const std::string& p) override { add("failedToShow", p); }
    void onInterstitialAdClose(const std::string& p, const AdCallbackInfo& i) override { add("closed", p, i.showId); }
    void onInterstitialAdClick(const std::string& p, const AdCallbackInfo& i) override { add("clicked", p, i.showId); }
    void onInterstitialAdStartPlayingVideo(const std::string& p, const AdCallbackInfo&) override { add("videoStarted", p); }
    void onInterstitialAdEndPlayingVideo(const std::string& p, const AdCallbackInfo&) override { add("videoEnded", p); }
    // The message is dropped here and only the code is kept, unlike for a failed load, which
    // records both.
    void onInterstitialAdFailedToPlayVideo(const std::string& p, const std::string& c, const std::string&) override {
        add("videoFailed", p, c);
    }
};

struct Stage : HouseAdStage {
    // Set to false, the stage refuses the ad, though the attempt is still noted in opened.
    bool accept = true;
    std::vector<std::string> opened;
    bool openHouseAd(const std::string& p) override {
        opened.push_back(p);
        return accept;
    }
};

using Lines = std::vector<std::string>;

TEST(LocalAdLayer, LoadBecomesReadyAfterItsDelayAndShowPlaysTheHouseAd) {
    RecordingLog log;
    LocalAdLayer ads(log);
    Events events;
    Stage stage;
    ads.setInterstitialListener(&events);
    ads.setStage(&stage);
    // Sets the clock before the load, whose delay then counts from 10.0.
    ads.advance(10.0);
    EXPECT_EQ(ads.interstitialStatus("p1"), "not loaded");
    ads.loadInterstitial("p1", {{"UseRewardedVideoAsInterstitial", "0"}});
    EXPECT_TRUE(ads.loading());
    // Just short of the delay nothing may have happened yet: the status is still "loading" and the
    // listener has heard nothing.
    ads.advance(10.0 + LocalAdLayer::LoadSeconds - 0.1);
    EXPECT_FALSE(ads.hasInterstitialReady("p1"));
    EXPECT_EQ(ads.interstitialStatus("p1"), "loading");
    EXPECT_TRUE(events.seen.empty());
    ads.advance(10.0 + LocalAdLayer::LoadSeconds);
    EXPECT_TRUE(ads.hasInterstitialReady("p1"));
    EXPECT_FALSE(ads.hasInterstitialReady("p2"));
    EXPECT_EQ(ads.interstitialStatus("p1"), "ready");

    ads.showInterstitial("p1", {{"Scenario", "s1"}});
    // The stage is asked once and by placement; the second show below must not reach it.
    EXPECT_EQ(stage.opened, Lines{"p1"});
    EXPECT_TRUE(ads.showing());
    EXPECT_FALSE(ads.hasInterstitialReady("p1"));  // one load, one show
    ads.showInterstitial("p1", {});                 // nothing loaded and the ad is still up
    ads.houseAdVideoEnded();
    ads.houseAdVideoEnded();  // reported once
    ads.houseAdClicked();
    ads.houseAdClosed();
    ads.houseAdClosed();
    EXPECT_FALSE(ads.showing());
    // The refused second show falls between the video's start and its end, since it was asked for
    // while the ad was up. The repeated end and close calls leave no second line.
    EXPECT_EQ(events.seen, (Lines{"loaded p1", "shown p1 s1", "videoStarted p1", "failedToShow p1", "videoEnded p1",
                                  "clicked p1 p1-1", "closed p1 p1-1"}));
    EXPECT_TRUE(log.contains("loadInterstitial placement 'p1' extras {UseRewardedVideoAsInterstitial=0}"));
    EXPECT_TRUE(log.contains("showInterstitial placement 'p1' extras {Scenario=s1}"));
    EXPECT_TRUE(log.errors().empty());
}

TEST(LocalAdLayer, FailedLoadsShowsWithoutStageAndTakenDownAds) {
    RecordingLog log;
    LocalAdLayer ads(log);
    Events events;
    ads.advance(0);
    ads.showInterstitial("early", {});  // no listener yet: nobody hears it
    ads.setInterstitialListener(&events);

    // Set before the load, so the whole cycle runs as a failure.
    ads.setFailLoads(true);
    ads.loadInterstitial("p1", {});
    ads.advance(100);  // a long sleep delivers the load once
    ads.advance(200);
    // The failure stays readable as the placement's status until another load is asked for.
    EXPECT_EQ(ads.interstitialStatus("p1"),
              std::string("load failed: ") + LocalAdLayer::LoadFailCode + " " + LocalAdLayer::LoadFailMessage);
    EXPECT_FALSE(ads.hasInterstitialReady("p1"));

    ads.setFailLoads(false);
    ads.loadInterstitial("p1", {});
    // The clock stood at 200 when this load began. Going back to 150 neither completes nor
    // lengthens the wait, so the full delay is then counted from 150.
    ads.advance(150);  // back in time: no time passes, and time goes on from there
    ads.advance(150 + LocalAdLayer::LoadSeconds - 0.5);
    EXPECT_FALSE(ads.hasInterstitialReady("p1"));
    ads.advance(150 + LocalAdLayer::LoadSeconds);
    EXPECT_TRUE(ads.hasInterstitialReady("p1"));
    ads.showInterstitial("p1", {});  // loaded, but no screen to show it on: stays loaded
    EXPECT_TRUE(ads.hasInterstitialReady("p1"));

    Stage stage;
    stage.accept = false;
    ads.setStage(&stage);
    ads.showInterstitial("p1", {});  // the stage refuses: stays loaded
    EXPECT_TRUE(ads.hasInterstitialReady("p1"));
    stage.accept = true;
    ads.showInterstitial("p1", {});
    // Taking the ad down in mid-video reports both a video failure and a close, so a listener
    // waiting for the close is not left hanging.
    ads.houseAdTakenDown();  // its scene ended before the video did
    ads.releaseStage(nullptr);
    // With the stage released, the next load still succeeds but its show fails for want of a
    // screen.
    ads.releaseStage(&stage);
    ads.loadInterstitial("p1", {});
    ads.advance(300);
    ads.showInterstitial("p1", {});

    const std::string fail = std::string("loadFailed p1 ") + LocalAdLayer::LoadFailCode + " " + LocalAdLayer::LoadFailMessage;
    // The two failedToShow lines after the first load are the missing stage and the refusing one;
    // the last line is the show after the release. The early show is absent because no listener
    // was set.
    EXPECT_EQ(events.seen, (Lines{fail, "loaded p1", "failedToShow p1", "failedToShow p1", "shown p1",
                                  "videoStarted p1", std::string("videoFailed p1 ") + LocalAdLayer::VideoFailCode,
                                  "closed p1 p1-2", "loaded p1", "failedToShow p1"}));
}

TEST(LocalAdLayer, CallbackInfoIsAFlatJsonObjectOfItsKeyValueForm) {
    AdCallbackInfo i;
    i.placementId = "p\"1";
    i.showId = "p\"1-1";
    i.adFormat = "interstitial";
    // A lone 0xFF byte is never valid UTF-8, so the JSON must carry the replacement character
    // U+FFFD, bytes EF BF BD, in its place.
    i.scenarioId = "\xff";
    // Keys come out in alphabetical order, fields left unset appear as empty strings, and the
    // quote in the placement is escaped.
    EXPECT_EQ(adInfoJson(i.toMap()),
              "{\"ad_format\":\"interstitial\",\"adsource_id\":\"\",\"network_name\":\"\",\"placement_id\":\"p\\\"1\","
              "\"scenario_id\":\"\xEF\xBF\xBD\",\"show_id\":\"p\\\"1-1\"}");
    EXPECT_EQ(adInfoJson({}), "{}");
}

TEST(LocalAdLayer, RewardedVideoIsOnlyLogged) {
    RecordingLog log;
    LocalAdLayer ads(log);
    // No listener or stage is set: the log line is all this call is checked for.
    ads.showRewardedVideo("video", {{"Scenario", "random look"}, {"b", "2"}});
    EXPECT_TRUE(log.contains("showRewardedVideo placement 'video' extras {Scenario=random look, b=2}"));
}

}  // namespace
}  // namespace grove
