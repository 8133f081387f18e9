/*
 * Binds the click in start, which throws if the node has no button. Each click reads its cell's
 * index afresh and hands it to the audio manager as the alarm sound's id.
 */
#include "sound/PlayAlarmAudioBtn.hpp"

#include <stdexcept>

#include "options/OptionCell.hpp"
#include "options/OptionSwitch.hpp"
#include "engine/Button.hpp"
#include "sound/AudioManager.hpp"

namespace grove {

void PlayAlarmAudioBtn::start() {
    Button* b = node()->get<Button>();
    if (!b) throw std::runtime_error("PlayAlarmAudioBtn has no button");
    b->bind(node(), &PlayAlarmAudioBtn::PlayAlarmAudioBtnClick);
}

void PlayAlarmAudioBtn::PlayAlarmAudioBtnClick() {
    const int id = optionCellIndex(node());
    if (!audioManager) audioManager = bindTo<AudioManager>(*this, "AudioManager", "PlayAlarmAudioBtn");
    audioManager->TryPlayAlarmAudio(id);
}

}  // namespace grove
