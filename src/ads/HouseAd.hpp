#pragma once
// Our own full-screen interstitial, shown by the local advertising layer: an offer to try the
// focus timer. Its "video" is a tree that grows for VideoSeconds while a ring fills; then the
// close control replaces the countdown. It reports to the layer as things happen.
#include "engine/Component.hpp"

namespace grove {

class Image;
class Label;
class LocalAdLayer;

class HouseAd : public Component {
public:
    static constexpr double VideoSeconds = 3.0;

    Node* Close = nullptr;      // the close control, shown once the video has ended
    Node* Countdown = nullptr;  // the seconds left until then
    Node* Tree = nullptr;       // grows with the video
    Image* Ring = nullptr;      // fills with the video

    void start() override;
    void update() override;
    bool onKey(Key k) override;
    void onDestroy() override;

    // The close control.
    void CloseAd();
    // The offer: reported as a click, and it takes the user to the clock.
    void OpenOffer();

private:
    LocalAdLayer* layer() const;
    void show(double t);
    void leave();

    double startedAt_ = 0;
    bool ended_ = false, gone_ = false;
    int shownSecond_ = -1;
};

}  // namespace grove
