#pragma once
#include <map>
#include <string>

#include "platform/AdLayer.hpp"
#include "platform/Log.hpp"

namespace grove {

// The advertising layer of a build without an advertising network: every call is logged,
// nothing is ever shown. A load reports "loadFailed" and a show "failedToShow" to the listener
// at once, with the detail kNoNetwork.
class LocalAdLayer : public AdLayer {
public:
    static constexpr const char* kNoNetwork = "no advertising network in this build";

    explicit LocalAdLayer(Log& log) : log_(log) {}

    void setInterstitialListener(AdListener* listener) override;
    void loadInterstitial(const std::string& placement) override;
    bool hasInterstitialReady(const std::string& placement) const override;
    std::string interstitialStatus(const std::string& placement) const override;
    void showInterstitial(const std::string& placement, const AdExtras& extras) override;
    void showRewardedVideo(const std::string& placement, const AdExtras& extras) override;

private:
    void report(const std::string& event, const std::string& placement);

    Log& log_;
    AdListener* listener_ = nullptr;
    std::map<std::string, std::string> status_;  // by placement, once a load was asked for
};

}  // namespace grove
