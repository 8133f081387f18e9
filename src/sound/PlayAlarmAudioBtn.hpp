#pragma once
// The preview button of an alarm sound: plays the sound of its option cell once. Previews
// overlap; nothing stops them.
#include "engine/Component.hpp"

namespace grove {

class AudioManager;

class PlayAlarmAudioBtn : public Component {
public:
    AudioManager* audioManager = nullptr;

    // Registers the click handler on its own button.
    void start() override;
    void PlayAlarmAudioBtnClick();
};

}  // namespace grove
