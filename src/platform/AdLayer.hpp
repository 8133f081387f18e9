#pragma once
#include <map>
#include <string>

namespace grove {

using AdExtras = std::map<std::string, std::string>;

// Receives the interstitial facility's events ("loaded", "loadFailed", "shown", "closed", ...).
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void onAdEvent(const std::string& event, const std::string& placement,
                           const std::string& detail) = 0;
};

// The platform's advertising layer.
class AdLayer {
public:
    virtual ~AdLayer() = default;
    virtual void setInterstitialListener(AdListener* listener) = 0;
    virtual void loadInterstitial(const std::string& placement) = 0;
    virtual bool hasInterstitialReady(const std::string& placement) const = 0;
    virtual std::string interstitialStatus(const std::string& placement) const = 0;
    virtual void showInterstitial(const std::string& placement, const AdExtras& extras) = 0;
    virtual void showRewardedVideo(const std::string& placement, const AdExtras& extras) = 0;
};

}  // namespace grove
