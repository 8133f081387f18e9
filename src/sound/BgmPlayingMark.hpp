#pragma once
// The mark on the button bar's music button that tells a background sound is playing: a small
// lit dot at its corner, shown while the background-sound player plays and hidden otherwise.
#include "engine/Component.hpp"

namespace grove {

class AudioManager;
class Node;

class BgmPlayingMark : public Component {
public:
    Node* mark = nullptr;  // set with the layout

    void start() override;
    void update() override;

private:
    AudioManager* audio_ = nullptr;
};

}  // namespace grove
