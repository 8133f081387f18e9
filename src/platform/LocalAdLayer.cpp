/*
 * Plays the part of an advertising network on the device. loadInterstitial queues a load, advance
 * counts it down and marks its placement ready, and showInterstitial spends that load to open the
 * stage. The stage's houseAd... calls then drive the remaining listener events. showing_ ties
 * these together: while it is set no second ad can start, and while it is clear the stage's
 * reports are ignored.
 */
#include "platform/LocalAdLayer.hpp"

#include <algorithm>

namespace grove {

namespace {

std::string describe(const AdExtras& extras) {
    std::string out = "{";
    for (const auto& [key, value] : extras) {
        if (out.size() > 1) out += ", ";
        out += key + "=" + value;
    }
    return out + "}";
}

}  // namespace

void LocalAdLayer::setInterstitialListener(InterstitialListener* listener) {
    listener_ = listener;
    log_.info(std::string("ads: interstitial listener ") + (listener ? "set" : "cleared"));
}

void LocalAdLayer::loadInterstitial(const std::string& placement, const AdExtras& extras) {
    log_.info("ads: loadInterstitial placement '" + placement + "' extras " + describe(extras));
    // The fail setting is copied with the request, so changing it later does not affect loads
    // already queued. Repeated requests for one placement queue separately, and each delivers its
    // own event.
    pending_.push_back({placement, LoadSeconds, failLoads_});
    // An ad that is already loaded keeps its "ready" status while another load runs.
    if (!ready_[placement]) status_[placement] = "loading";
}

bool LocalAdLayer::hasInterstitialReady(const std::string& placement) const {
    const auto it = ready_.find(placement);
    const bool ready = it != ready_.end() && it->second;
    log_.info("ads: hasInterstitialReady placement '" + placement + "' -> " + (ready ? "true" : "false"));
    return ready;
}

std::string LocalAdLayer::interstitialStatus(const std::string& placement) const {
    const auto it = status_.find(placement);
    std::string status = it == status_.end() ? "not loaded" : it->second;
    if (showing_ && placement == showPlacement_) status = "showing";
    log_.info("ads: interstitialStatus placement '" + placement + "' -> " + status);
    return status;
}

void LocalAdLayer::showInterstitial(const std::string& placement, const AdExtras& extras) {
    log_.info("ads: showInterstitial placement '" + placement + "' extras " + describe(extras));
    const auto it = ready_.find(placement);
    std::string why;
    // The first reason that applies wins. It goes to the log only; the listener just learns that
    // the show failed.
    if (showing_) why = "another ad is on screen";
    else if (it == ready_.end() || !it->second) why = "nothing loaded";
    else if (!stage_) why = "no screen to show it on";
    if (why.empty()) {
        const auto scenario = extras.find("Scenario");
        showPlacement_ = placement;
        showScenario_ = scenario == extras.end() ? std::string() : scenario->second;
        ++shows_;
        // The show's state is set before the stage is called, because a stage that reports back
        // from inside openHouseAd would be ignored while showing_ is false. A refusal undoes it
        // below, except for shows_: if the first show is refused, the next one is number 2.
        showing_ = true;
        videoEnded_ = false;
        it->second = false;
        status_[placement] = "shown";
        if (!stage_->openHouseAd(placement)) {
            showing_ = false;
            it->second = true;  // still loaded: a later show may work
            status_[placement] = "ready";
            why = "the screen refused it";
        }
    }
    if (!why.empty()) {
        log_.info("ads: interstitial not shown: " + why);
        if (listener_) listener_->onInterstitialAdFailedToShow(placement);
        return;
    }
    // Taken once, so both events below carry the same show id whatever the listener does in
    // between.
    const AdCallbackInfo shown = info();
    if (listener_) listener_->onInterstitialAdShow(placement, shown);
    // showing_ is asked again because the ad may have closed during the previous event.
    if (listener_ && showing_) listener_->onInterstitialAdStartPlayingVideo(placement, shown);
}

void LocalAdLayer::showRewardedVideo(const std::string& placement, const AdExtras& extras) {
    log_.info("ads: showRewardedVideo placement '" + placement + "' extras " + describe(extras) +
              ": " + kNoNetwork);
}

void LocalAdLayer::developerLog(const std::string& line) { log_.info("ads: " + line); }

void LocalAdLayer::advance(double now) {
    // The first call only sets the starting point. With a load queued before it, calls at 10, 11,
    // 9 and 10 count 0, 1, 0 and 1 seconds, so the load is due at the last one.
    const double dt = hasTime_ ? std::max(0.0, now - now_) : 0.0;
    // Updated even when nothing is pending, so idle time is not charged to a later load.
    now_ = now;
    hasTime_ = true;
    if (pending_.empty()) return;
    // Due loads are moved out before any listener is called: a listener that loads again appends
    // to pending_, which would invalidate the iterator of a loop still running over it.
    std::vector<PendingLoad> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->remaining -= dt;
        // The small tolerance absorbs rounding from subtracting many frame times.
        if (it->remaining <= 1e-9) {
            due.push_back(*it);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // A listener may start further loads; they wait for the next advance.
    for (const PendingLoad& p : due) {
        if (p.fails) {
            // A failed load does not disturb an ad loaded earlier for the same placement, which
            // stays ready to show.
            if (!ready_[p.placement]) status_[p.placement] = std::string("load failed: ") + LoadFailCode + " " + LoadFailMessage;
            log_.info("ads: interstitial load failed for placement '" + p.placement + "'");
            if (listener_) listener_->onInterstitialAdLoadFail(p.placement, LoadFailCode, LoadFailMessage);
        } else {
            ready_[p.placement] = true;
            status_[p.placement] = "ready";
            log_.info("ads: interstitial loaded for placement '" + p.placement + "'");
            if (listener_) listener_->onInterstitialAdLoad(p.placement);
        }
    }
}

void LocalAdLayer::releaseStage(HouseAdStage* stage) {
    if (stage_ == stage) stage_ = nullptr;
}

AdCallbackInfo LocalAdLayer::info() const {
    AdCallbackInfo i;
    i.placementId = showPlacement_;
    // shows_ counts across all placements, so the third show, if it is for "home", gets "home-3".
    i.showId = showPlacement_ + "-" + std::to_string(shows_);
    i.adFormat = "interstitial";
    i.networkName = "house";
    i.adsourceId = "focus_timer_offer";
    i.scenarioId = showScenario_;
    return i;
}

void LocalAdLayer::houseAdVideoEnded() {
    // Reports the end of the video at most once per show.
    if (!showing_ || videoEnded_) return;
    videoEnded_ = true;
    if (listener_) listener_->onInterstitialAdEndPlayingVideo(showPlacement_, info());
}

void LocalAdLayer::houseAdClicked() {
    if (!showing_) return;
    if (listener_) listener_->onInterstitialAdClick(showPlacement_, info());
}

void LocalAdLayer::houseAdClosed() {
    if (!showing_) return;
    // Cleared before the listener hears of it, so a show started from the close event is not
    // refused for an ad still on screen.
    showing_ = false;
    // A load requested during the show has already replaced "shown" with its own status, which
    // must survive the closing.
    if (status_[showPlacement_] == "shown") status_[showPlacement_] = "closed";
    if (listener_) listener_->onInterstitialAdClose(showPlacement_, info());
}

void LocalAdLayer::houseAdTakenDown() {
    if (!showing_) return;
    // A video cut short is reported as failed before the close event. Setting videoEnded_ first
    // keeps a late houseAdVideoEnded from reporting an end as well.
    if (!videoEnded_) {
        videoEnded_ = true;
        if (listener_) listener_->onInterstitialAdFailedToPlayVideo(showPlacement_, VideoFailCode, VideoFailMessage);
    }
    houseAdClosed();
}

}  // namespace grove
