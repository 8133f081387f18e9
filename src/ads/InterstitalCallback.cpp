/*
 * Turns interstitial events into log text. Events with ad details go through withInfo, failures
 * with a code and message through withError, and the two that bring just a placement are written
 * directly. Nothing is remembered between events, so their order does not matter here.
 */
#include "ads/InterstitalCallback.hpp"

namespace grove {

void InterstitalCallback::withInfo(const char* lead, const std::string& placementId, const AdCallbackInfo& info) {
    // The lead has to meet the std::string first: adding it straight to "->" would be adding two C
    // strings, which does not compile.
    log_.info(lead + placementId + "->" + adInfoJson(info.toMap()));
}

// Code and message are appended as they come, without escaping. A failed load of "p1" with code
// "7" and message "none" ends in ":p1--code:7--msg:none".
void InterstitalCallback::withError(const char* lead, const std::string& placementId, const std::string& code,
                                    const std::string& message) {
    log_.info(lead + placementId + "--code:" + code + "--msg:" + message);
}

void InterstitalCallback::onInterstitialAdLoad(const std::string& placementId) {
    log_.info("Developer callback onInterstitialAdLoad :" + placementId);
}

void InterstitalCallback::onInterstitialAdLoadFail(const std::string& placementId, const std::string& code,
                                                   const std::string& message) {
    withError("Developer callback onInterstitialAdLoadFail :", placementId, code, message);
}

void InterstitalCallback::onInterstitialAdShow(const std::string& placementId, const AdCallbackInfo& info) {
    withInfo("Developer callback onInterstitialAdShow :", placementId, info);
}

// This failure arrives without a code or message, so it bypasses withError and its line ends at
// the placement.
void InterstitalCallback::onInterstitialAdFailedToShow(const std::string& placementId) {
    log_.info("Developer callback onInterstitialAdFailedToShow :" + placementId);
}

void InterstitalCallback::onInterstitialAdClose(const std::string& placementId, const AdCallbackInfo& info) {
    withInfo("Developer callback onInterstitialAdClose :", placementId, info);
}

void InterstitalCallback::onInterstitialAdClick(const std::string& placementId, const AdCallbackInfo& info) {
    withInfo("Developer callback onInterstitialAdClick :", placementId, info);
}

void InterstitalCallback::onInterstitialAdStartPlayingVideo(const std::string& placementId,
                                                            const AdCallbackInfo& info) {
    withInfo("Developer callback onInterstitialAdStartPlayingVideo :", placementId, info);
}

void InterstitalCallback::onInterstitialAdEndPlayingVideo(const std::string& placementId,
                                                          const AdCallbackInfo& info) {
    withInfo("Developer callback onInterstitialAdEndPlayingVideo :", placementId, info);
}

// Has the same layout as a failed load, so the lead alone tells the two apart.
void InterstitalCallback::onInterstitialAdFailedToPlayVideo(const std::string& placementId, const std::string& code,
                                                            const std::string& message) {
    withError("Developer callback onInterstitialAdFailedToPlayVideo :", placementId, code, message);
}

}  // namespace grove
