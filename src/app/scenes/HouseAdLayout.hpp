#pragma once
#include "engine/Node.hpp"
#include "platform/Services.hpp"

namespace grove {

// The house ad, "HouseAd", as the last child of `parent` (the scene's root), covering the
// screen: the growing tree in its ring, the offer ("Offer"), the countdown and the close
// control ("Close"). Texts follow the stored display language.
Node* buildHouseAd(Node* parent, Services& services);

}  // namespace grove
