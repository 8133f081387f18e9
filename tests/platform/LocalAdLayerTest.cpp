#include "platform/LocalAdLayer.hpp"

#include <gtest/gtest.h>

#include "platform/headless/RecordingLog.hpp"

namespace grove {
namespace {

struct Events : AdListener {
    std::vector<std::string> seen;
    void onAdEvent(const std::string& event, const std::string& placement, const std::string& detail) override {
        seen.push_back(event + " " + placement + " " + detail);
    }
};

TEST(LocalAdLayer, LoadsFailAndEveryCallIsLogged) {
    RecordingLog log;
    LocalAdLayer ads(log);
    ads.loadInterstitial("early");  // no listener yet: nobody hears it
    ads.showInterstitial("early", {});

    Events events;
    ads.setInterstitialListener(&events);
    EXPECT_EQ(ads.interstitialStatus("p1"), "not loaded");
    EXPECT_FALSE(ads.hasInterstitialReady("p1"));
    ads.loadInterstitial("p1");
    ads.loadInterstitial("p1");
    EXPECT_FALSE(ads.hasInterstitialReady("p1"));
    EXPECT_EQ(ads.interstitialStatus("p1"), "load failed: no advertising network in this build");
    EXPECT_EQ(ads.interstitialStatus("p2"), "not loaded");
    ads.showInterstitial("p1", {{"Scenario", "s1"}});
    ads.showRewardedVideo("video", {{"Scenario", "random look"}, {"b", "2"}});

    EXPECT_EQ(events.seen, (std::vector<std::string>{"loadFailed p1 no advertising network in this build",
                                                     "loadFailed p1 no advertising network in this build",
                                                     "failedToShow p1 no advertising network in this build"}));
    EXPECT_TRUE(log.contains("loadInterstitial placement 'p1'"));
    EXPECT_TRUE(log.contains("showInterstitial placement 'p1' extras {Scenario=s1}"));
    EXPECT_TRUE(log.contains("showRewardedVideo placement 'video' extras {Scenario=random look, b=2}"));
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
}  // namespace grove
