/*
 * Turns an ad scene's actions into calls on the advertising layer and log lines. The layer is
 * looked up afresh for each action and may be absent: the request is then dropped, while the log
 * lines and the scene change still happen. One listener serves the loads until startNewRun lets it
 * go.
 */
#include "ads/interstitialScenes.hpp"

#include "ads/AdServices.hpp"
#include "engine/Scene.hpp"

namespace grove {

void interstitialScenes::startNewRun() { callback.reset(); }

void interstitialScenes::loadInterstitialAd() {
    AdLayer* ads = adLayer(services());
    if (!callback) {
        callback = std::make_unique<InterstitalCallback>(*services().log);
        // The layer gets a bare pointer while the class keeps ownership, so the listener has to
        // outlive its use there.
        if (ads) ads->setInterstitialListener(callback.get());
    }
    const AdExtras extras{{"UseRewardedVideoAsInterstitial", "0"}};
    if (ads) ads->loadInterstitial(mPlacementId_interstitial_all, extras);
}

void interstitialScenes::isReady() {
    AdLayer* ads = adLayer(services());
    const bool ready = ads && ads->hasInterstitialReady(mPlacementId_interstitial_all);
    services().log->info(std::string("Developer isReady interstitial....") + (ready ? "True" : "False"));
    const std::string status = ads ? ads->interstitialStatus(mPlacementId_interstitial_all) : std::string();
    services().log->info("Developer checkAdStatus interstitial...." + status);
}

void interstitialScenes::showInterstitialAd() {
    const AdExtras extras{{"Scenario", showingScenario}};
    if (AdLayer* ads = adLayer(services())) ads->showInterstitial(mPlacementId_interstitial_all, extras);
}

void interstitialScenes::gotoMainScenes() {
    services().log->info("Developer gotoMainScenes");
    if (AdLayer* ads = adLayer(services())) ads->developerLog("Developer gotoMainScenes....");
    scene()->load("demoMainScenes");
}

}  // namespace grove
