#pragma once
// The listener of the interstitial facility: every event writes exactly one log line and does
// nothing else. It keeps the log it writes to, since it outlives the scene that made it.
#include "platform/AdLayer.hpp"
#include "platform/Log.hpp"

namespace grove {

class InterstitalCallback : public InterstitialListener {
public:
    explicit InterstitalCallback(Log& log) : log_(log) {}

    void onInterstitialAdLoad(const std::string& placementId) override;
    void onInterstitialAdLoadFail(const std::string& placementId, const std::string& code,
                                  const std::string& message) override;
    void onInterstitialAdShow(const std::string& placementId, const AdCallbackInfo& info) override;
    void onInterstitialAdFailedToShow(const std::string& placementId) override;
    void onInterstitialAdClose(const std::string& placementId, const AdCallbackInfo& info) override;
    void onInterstitialAdClick(const std::string& placementId, const AdCallbackInfo& info) override;
    void onInterstitialAdStartPlayingVideo(const std::string& placementId, const AdCallbackInfo& info) override;
    void onInterstitialAdEndPlayingVideo(const std::string& placementId, const AdCallbackInfo& info) override;
    void onInterstitialAdFailedToPlayVideo(const std::string& placementId, const std::string& code,
                                           const std::string& message) override;

private:
    void withInfo(const char* lead, const std::string& placementId, const AdCallbackInfo& info);
    void withError(const char* lead, const std::string& placementId, const std::string& code,
                   const std::string& message);

    Log& log_;
};

}  // namespace grove
