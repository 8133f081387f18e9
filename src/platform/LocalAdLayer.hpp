#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/AdLayer.hpp"
#include "platform/Log.hpp"

#ifndef GROVE_ADS_FAIL
#define GROVE_ADS_FAIL 0
#endif

namespace grove {

// Where the local layer draws its house ad: the app's top layer over the current scene.
class HouseAdStage {
public:
    virtual ~HouseAdStage() = default;
    // Puts the house ad for the placement on screen; false when it cannot be shown now.
    // The stage reports what then happens through LocalAdLayer's houseAd... calls.
    virtual bool openHouseAd(const std::string& placement) = 0;
};

// The advertising layer of a build without an advertising network. Interstitials are our own
// house ad: a load becomes ready after LoadSeconds (or fails, when loads are set to fail), a
// show opens the house ad on the stage. Time moves with advance(), which the UI thread calls
// every frame, so every event reaches the listener on the UI thread. Every call is logged.
// Rewarded videos are not served: their requests are only logged.
class LocalAdLayer : public AdLayer {
public:
    static constexpr const char* kNoNetwork = "no advertising network in this build";
    static constexpr double LoadSeconds = 1.5;
    static constexpr const char* LoadFailCode = "4001";
    static constexpr const char* LoadFailMessage = "no fill: loads are set to fail in this build";
    static constexpr const char* VideoFailCode = "4003";
    static constexpr const char* VideoFailMessage = "the ad left the screen before its video ended";

    explicit LocalAdLayer(Log& log) : log_(log) {}

    void setInterstitialListener(InterstitialListener* listener) override;
    void loadInterstitial(const std::string& placement, const AdExtras& extras) override;
    bool hasInterstitialReady(const std::string& placement) const override;
    std::string interstitialStatus(const std::string& placement) const override;
    void showInterstitial(const std::string& placement, const AdExtras& extras) override;
    void showRewardedVideo(const std::string& placement, const AdExtras& extras) override;
    void developerLog(const std::string& line) override;

    // Every later load fails (a build setting or --ads-fail), so the failure events can be seen.
    void setFailLoads(bool fail) { failLoads_ = fail; }
    bool failLoads() const { return failLoads_; }

    // Moves the layer's time to `now` (seconds, any steady time line) and delivers the loads
    // that finished meanwhile. A step back in time counts as no time.
    void advance(double now);
    // Whether a load is under way (the UI thread should keep frames coming).
    bool loading() const { return !pending_.empty(); }
    // Whether the house ad is on screen.
    bool showing() const { return showing_; }

    void setStage(HouseAdStage* stage) { stage_ = stage; }
    // Clears the stage only if it is `stage` (a new scene's stage may already have taken over).
    void releaseStage(HouseAdStage* stage);

    // The stage reports what happens to the house ad it shows.
    void houseAdVideoEnded();
    void houseAdClicked();
    void houseAdClosed();
    // The ad left the screen without being closed (its scene ended).
    void houseAdTakenDown();

private:
    struct PendingLoad {
        std::string placement;
        double remaining;
        bool fails;
    };
    AdCallbackInfo info() const;

    Log& log_;
    InterstitialListener* listener_ = nullptr;
    HouseAdStage* stage_ = nullptr;
    bool failLoads_ = GROVE_ADS_FAIL != 0;
    std::vector<PendingLoad> pending_;
    std::map<std::string, bool> ready_;          // by placement
    std::map<std::string, std::string> status_;  // by placement, once a load was asked for
    double now_ = 0;
    bool hasTime_ = false;
    // The ad on screen.
    bool showing_ = false, videoEnded_ = false;
    std::string showPlacement_, showScenario_;
    int shows_ = 0;
};

}  // namespace grove
