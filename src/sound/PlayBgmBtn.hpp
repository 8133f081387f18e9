#pragma once
// The preview button of a background sound, a toggle of its own: the first press plays the
// sound of its option cell on the background player in place of whatever it played, the next
// press stops the player. Its icon shows a stop mark while its preview is what plays.
#include "engine/Component.hpp"

namespace grove {

class AudioManager;
class Node;

class PlayBgmBtn : public Component {
public:
    bool _isPlaying = false;
    AudioManager* audioManager = nullptr;

    // The two looks of the button (scene content): shown while its preview plays, and otherwise.
    Node* PlayingIcon = nullptr;
    Node* IdleIcon = nullptr;

    void PlayBgmBtnClick();
    void update() override;

private:
    bool previewSounds() const;
    int previewId_ = -1;  // the sound of the last press that started a preview
};

}  // namespace grove
