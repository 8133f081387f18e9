#include "ads/HouseAdHost.hpp"

#include "engine/Scene.hpp"

namespace grove {

void HouseAdHost::start() {
    if (LocalAdLayer* l = layer()) {
        l->setStage(this);
        l->advance(scene()->time());
    }
}

void HouseAdHost::update() {
    LocalAdLayer* l = layer();
    if (!l) return;
    l->advance(scene()->time());
    // While a load is under way the loop must not sleep for a whole second.
    if (l->loading()) scene()->requestFrame(0.1);
}

void HouseAdHost::onGUI(const PointerEvent&) {
    if (LocalAdLayer* l = layer()) l->advance(scene()->time());
}

void HouseAdHost::onDestroy() {
    if (LocalAdLayer* l = layer()) l->releaseStage(this);
}

bool HouseAdHost::openHouseAd(const std::string&) {
    Scene* s = scene();
    if (!s || !buildHouseAd || s->root()->childByPath("HouseAd")) return false;
    buildHouseAd(s->root(), s->services());
    return true;
}

}  // namespace grove
