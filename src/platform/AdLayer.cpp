#include "platform/AdLayer.hpp"

#include <nlohmann/json.hpp>

namespace grove {

AdExtras AdCallbackInfo::toMap() const {
    return {{"placement_id", placementId}, {"show_id", showId},         {"ad_format", adFormat},
            {"network_name", networkName}, {"adsource_id", adsourceId}, {"scenario_id", scenarioId}};
}

std::string adInfoJson(const AdExtras& info) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : info) j[key] = value;
    // Bad UTF-8 is replaced, never thrown about: this is text for a log.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace grove
