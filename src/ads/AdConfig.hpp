/*
 * Makes four string constants out of macros: one defined before this header is read keeps its
 * value, otherwise the fallback here applies. An override has to carry its own quotes, since a
 * bare word would be read as an identifier.
 */
#pragma once
// Advertising identifiers: settings of the build (CMake cache variables), not of the user.
#ifndef GROVE_AD_REWARDED_PLACEMENT
#define GROVE_AD_REWARDED_PLACEMENT "grove_rewarded_main"
#endif
#ifndef GROVE_AD_REWARDED_SCENARIO
#define GROVE_AD_REWARDED_SCENARIO "random_look"
#endif
#ifndef GROVE_AD_INTERSTITIAL_PLACEMENT
#define GROVE_AD_INTERSTITIAL_PLACEMENT "grove_interstitial_all"
#endif
#ifndef GROVE_AD_INTERSTITIAL_SCENARIO
#define GROVE_AD_INTERSTITIAL_SCENARIO "example_scene"
#endif

namespace grove::adconfig {

constexpr const char* RewardedPlacement = GROVE_AD_REWARDED_PLACEMENT;
constexpr const char* RewardedScenario = GROVE_AD_REWARDED_SCENARIO;
constexpr const char* InterstitialPlacement = GROVE_AD_INTERSTITIAL_PLACEMENT;
constexpr const char* InterstitialScenario = GROVE_AD_INTERSTITIAL_SCENARIO;

}  // namespace grove::adconfig
