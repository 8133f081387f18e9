#pragma once
// Advertising identifiers: settings of the build, not of the user.
namespace grove::adconfig {

constexpr const char* RewardedPlacement = "grove_rewarded_main";
constexpr const char* RewardedScenario = "random_look";

}  // namespace grove::adconfig
