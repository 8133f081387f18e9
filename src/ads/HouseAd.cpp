/*
 * Plays the ad by the scene's clock: start notes the time, and update redraws from the elapsed
 * seconds until the video's end unlocks closing. Closing, taking the offer and outside removal
 * share gone_, so the first of them reports the ending and later ones do nothing. Without a local
 * layer the ad still runs, unreported.
 */
#include "ads/HouseAd.hpp"

#include <algorithm>
#include <cmath>

#include "ads/AdServices.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Runtime.hpp"
#include "engine/Scene.hpp"
#include "platform/LocalAdLayer.hpp"

namespace grove {

LocalAdLayer* HouseAd::layer() const { return dynamic_cast<LocalAdLayer*>(adLayer(services())); }

void HouseAd::start() {
    startedAt_ = scene()->time();
    if (Close) Close->setActive(false);
    show(0);
}

void HouseAd::show(double t) {
    const double f = std::clamp(t / VideoSeconds, 0.0, 1.0);
    // Growth is fast at first, then slows: halfway, f = 0.5 gives 0.875, a scale of about 0.92.
    const double eased = 1 - (1 - f) * (1 - f) * (1 - f);
    if (Ring) Ring->setFillAmount(float(f));
    if (Tree) {
        const float s = float(0.35 + 0.65 * eased);
        Tree->setScale(s, s);
    }
    // The small offset keeps rounding noise from showing a second too many: at t = 1 the label
    // reads 2.
    const int left = int(std::ceil(VideoSeconds - t - 1e-9));
    if (Countdown && left != shownSecond_) {
        shownSecond_ = left;
        if (Label* l = Countdown->get<Label>()) l->setText(std::to_string(std::max(left, 0)));
    }
}

void HouseAd::update() {
    if (gone_) return;
    const double t = scene()->time() - startedAt_;
    show(t);
    if (!ended_ && t >= VideoSeconds - 1e-9) {
        ended_ = true;
        if (Countdown) Countdown->setActive(false);
        if (Close) Close->setActive(true);
        if (LocalAdLayer* l = layer()) l->houseAdVideoEnded();
    }
    if (!ended_) scene()->requestFrame(Runtime::FrameStep);
}

bool HouseAd::onKey(Key k) {
    // The ad covers the screen: Escape closes it once it may be closed, and is kept from
    // anything underneath until then.
    if (k == Key::Escape && ended_) CloseAd();
    return k == Key::Escape;
}

void HouseAd::leave() {
    // Set before destroy, so that onDestroy does not also report the ad as taken down.
    gone_ = true;
    node()->destroy();
}

void HouseAd::CloseAd() {
    if (gone_) return;
    if (LocalAdLayer* l = layer()) l->houseAdClosed();
    leave();
}

// Does not wait for ended_: the offer works while the video still plays.
void HouseAd::OpenOffer() {
    if (gone_) return;
    if (LocalAdLayer* l = layer()) {
        l->houseAdClicked();
        l->houseAdClosed();
    }
    leave();
    scene()->load("demoMainScenes");
}

void HouseAd::onDestroy() {
    if (gone_) return;
    gone_ = true;
    if (LocalAdLayer* l = layer()) l->houseAdTakenDown();
}

}  // namespace grove
