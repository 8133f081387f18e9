#pragma once
// Sits on the object "AdManager2": on the message "showVideo" it asks the advertising layer for a
// rewarded video of its placement, without first asking whether one is ready.
#include <string>

#include "ads/AdConfig.hpp"
#include "engine/Component.hpp"

namespace grove {

class RewardedVideoAd : public Component {
public:
    std::string placement = adconfig::RewardedPlacement;
    std::string scenario = adconfig::RewardedScenario;

    void onMessage(const std::string& message) override;
    void showVideo();
};

}  // namespace grove
