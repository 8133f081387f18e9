#pragma once
// The background-sound window: one option per background sound, each with a preview button.
// A tap on an option plays or stops the chosen sound at once. The window keeps the one preview
// state that all its preview buttons share: which sound the last preview press started.
#include "options/OptionList.hpp"

namespace grove {

class AudioManager;

class BgmSetting : public OptionList {
public:
    BgmSetting();
    std::vector<Node*>& sound = options;

    // Whether the background player plays the preview of sound `id` right now.
    bool previewPlays(int id) const;
    // A preview press: ends the preview of `id` while it plays, otherwise plays it in place of
    // whatever the background player played.
    void togglePreview(int id);

protected:
    // An option's tap ends any preview: the player plays the chosen sound, or stops.
    void picked() override;

private:
    int previewId_ = -1;
    AudioManager* audioManager_ = nullptr;
};

}  // namespace grove
