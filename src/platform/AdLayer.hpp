#pragma once
#include <map>
#include <string>

namespace grove {

// Text-to-text extras passed with a load or a show.
using AdExtras = std::map<std::string, std::string>;

// What the advertising layer knows about one shown ad, handed to the listener with the show,
// click, close and video events.
struct AdCallbackInfo {
    std::string placementId;
    std::string showId;       // one per show
    std::string adFormat;     // "interstitial"
    std::string networkName;  // who served the ad
    std::string adsourceId;   // the creative
    std::string scenarioId;   // the scenario passed with the show, if any

    // The layer's key-value form of the record.
    AdExtras toMap() const;
};

// A key-value form as JSON text: one flat object, keys in order, values as strings.
std::string adInfoJson(const AdExtras& info);

// Receives the interstitial facility's events, each with the placement identifier first.
class InterstitialListener {
public:
    virtual ~InterstitialListener() = default;
    virtual void onInterstitialAdLoad(const std::string& placementId) = 0;
    virtual void onInterstitialAdLoadFail(const std::string& placementId, const std::string& code,
                                          const std::string& message) = 0;
    virtual void onInterstitialAdShow(const std::string& placementId, const AdCallbackInfo& info) = 0;
    virtual void onInterstitialAdFailedToShow(const std::string& placementId) = 0;
    virtual void onInterstitialAdClose(const std::string& placementId, const AdCallbackInfo& info) = 0;
    virtual void onInterstitialAdClick(const std::string& placementId, const AdCallbackInfo& info) = 0;
    virtual void onInterstitialAdStartPlayingVideo(const std::string& placementId, const AdCallbackInfo& info) = 0;
    virtual void onInterstitialAdEndPlayingVideo(const std::string& placementId, const AdCallbackInfo& info) = 0;
    virtual void onInterstitialAdFailedToPlayVideo(const std::string& placementId, const std::string& code,
                                                   const std::string& message) = 0;
};

// The platform's advertising layer. Loads and shows run on their own; their outcome arrives
// as listener events on the UI thread.
class AdLayer {
public:
    virtual ~AdLayer() = default;
    virtual void setInterstitialListener(InterstitialListener* listener) = 0;
    virtual void loadInterstitial(const std::string& placement, const AdExtras& extras) = 0;
    virtual bool hasInterstitialReady(const std::string& placement) const = 0;
    virtual std::string interstitialStatus(const std::string& placement) const = 0;
    virtual void showInterstitial(const std::string& placement, const AdExtras& extras) = 0;
    virtual void showRewardedVideo(const std::string& placement, const AdExtras& extras) = 0;
    // The layer's own log, for lines an app writes about its use of ads.
    virtual void developerLog(const std::string& line) = 0;
};

}  // namespace grove
