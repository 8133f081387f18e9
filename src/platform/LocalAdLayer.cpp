#include "platform/LocalAdLayer.hpp"

namespace grove {

namespace {

std::string describe(const AdExtras& extras) {
    std::string out = "{";
    for (const auto& [key, value] : extras) {
        if (out.size() > 1) out += ", ";
        out += key + "=" + value;
    }
    return out + "}";
}

}  // namespace

void LocalAdLayer::setInterstitialListener(AdListener* listener) {
    listener_ = listener;
    log_.info(std::string("ads: interstitial listener ") + (listener ? "set" : "cleared"));
}

void LocalAdLayer::loadInterstitial(const std::string& placement) {
    log_.info("ads: loadInterstitial placement '" + placement + "'");
    status_[placement] = std::string("load failed: ") + kNoNetwork;
    report("loadFailed", placement);
}

bool LocalAdLayer::hasInterstitialReady(const std::string& placement) const {
    log_.info("ads: hasInterstitialReady placement '" + placement + "' -> false");
    return false;
}

std::string LocalAdLayer::interstitialStatus(const std::string& placement) const {
    const auto it = status_.find(placement);
    std::string status = it == status_.end() ? "not loaded" : it->second;
    log_.info("ads: interstitialStatus placement '" + placement + "' -> " + status);
    return status;
}

void LocalAdLayer::showInterstitial(const std::string& placement, const AdExtras& extras) {
    log_.info("ads: showInterstitial placement '" + placement + "' extras " + describe(extras));
    report("failedToShow", placement);
}

void LocalAdLayer::showRewardedVideo(const std::string& placement, const AdExtras& extras) {
    log_.info("ads: showRewardedVideo placement '" + placement + "' extras " + describe(extras) +
              ": " + kNoNetwork);
}

void LocalAdLayer::report(const std::string& event, const std::string& placement) {
    if (listener_) listener_->onAdEvent(event, placement, kNoNetwork);
}

}  // namespace grove
