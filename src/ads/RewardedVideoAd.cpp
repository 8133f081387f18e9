/*
 * Answers the message "showVideo" with one log line and a request to the advertising layer;
 * without a layer only the log line remains.
 */
#include "ads/RewardedVideoAd.hpp"

#include "ads/AdServices.hpp"
#include "engine/Scene.hpp"

namespace grove {

void RewardedVideoAd::onMessage(const std::string& message) {
    if (message == "showVideo") showVideo();
}

void RewardedVideoAd::showVideo() {
    services().log->info("showVideo");
    if (AdLayer* ads = adLayer(services())) ads->showRewardedVideo(placement, {{"Scenario", scenario}});
}

}  // namespace grove
