#pragma once
// The ad scene's buttons: load an interstitial, ask whether it is ready, show it, go on to the
// clock. Its state is class-wide and outlives the scene: the placement and scenario identifiers
// (settings of the build) and the listener, registered with the first load of the run.
#include <memory>
#include <string>

#include "ads/AdConfig.hpp"
#include "ads/InterstitalCallback.hpp"
#include "engine/Component.hpp"

namespace grove {

class interstitialScenes : public Component {
public:
    static inline std::string mPlacementId_interstitial_all = adconfig::InterstitialPlacement;
    static inline std::string showingScenario = adconfig::InterstitialScenario;
    static inline std::unique_ptr<InterstitalCallback> callback;

    void loadInterstitialAd();
    void isReady();
    void showInterstitialAd();
    void gotoMainScenes();

    // A new run of the app on new services (the script driver's restart, each test): the
    // listener of the previous run is forgotten, so the next load registers one again.
    static void startNewRun();
};

}  // namespace grove
