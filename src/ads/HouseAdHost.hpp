#pragma once
// Sits in every scene and connects the local advertising layer to it: it moves the layer's
// time every frame (so load results reach the listener on the UI thread) and is the stage on
// which the layer opens its house ad, over everything else in the scene.
#include "ads/AdServices.hpp"
#include "engine/Node.hpp"
#include "engine/Component.hpp"
#include "platform/LocalAdLayer.hpp"
#include "platform/Services.hpp"

namespace grove {

class HouseAdHost : public Component, public HouseAdStage {
public:
    // Builds the house ad as the last child of the scene's root; given by the scene layout,
    // which owns how the ad looks. None: the host opens no ad.
    Node* (*buildHouseAd)(Node* parent, Services& services) = nullptr;

    void start() override;
    void update() override;
    // Pointer events come before the taps they make: the layer's time is brought up to the
    // frame first, so a load asked for after an idle sleep does not count the sleep.
    void onGUI(const PointerEvent& e) override;
    void onDestroy() override;
    bool openHouseAd(const std::string& placement) override;

private:
    LocalAdLayer* layer() const { return dynamic_cast<LocalAdLayer*>(adLayer(services())); }
};

}  // namespace grove
