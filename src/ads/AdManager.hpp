#pragma once
// Splash and express-interstitial ads: offered, and they do nothing.
#include "engine/Component.hpp"

namespace grove {

class AdManager : public Component {
public:
    void LoadSplashAd() {}
    void LoadExpressInterstitlalAd() {}
    void ShowExpressInterstitlalAd() {}
};

}  // namespace grove
