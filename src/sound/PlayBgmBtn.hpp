#pragma once
// The preview button of a background sound: a press plays the sound of its option cell on the
// background player in place of whatever it played, or stops it while that preview plays. The
// state is the window's, shared by all its preview buttons, so a press always does what the
// button's icon shows: a stop mark while its own preview is what plays.
#include "engine/Component.hpp"

namespace grove {

class BgmSetting;
class Node;

class PlayBgmBtn : public Component {
public:
    BgmSetting* bgmSetting = nullptr;

    // The two looks of the button (scene content): shown while its preview plays, and otherwise.
    Node* PlayingIcon = nullptr;
    Node* IdleIcon = nullptr;

    void PlayBgmBtnClick();
    void update() override;
    // Whether this button's preview is what the background player plays.
    bool playing() const;

private:
    int id_ = -1;  // the sound of its cell, read at its first press
};

}  // namespace grove
