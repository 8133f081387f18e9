#pragma once
// The background-sound window: one option per background sound, each with a preview button. The
// window keeps the one preview state that all its preview buttons share: which sound the last
// preview press started.
#include <vector>

#include "appearance/OptionWindow.hpp"

namespace grove {

class AudioManager;
class Label;
class LanguageManager;
class ModelManager;
class Node;
class UIManager;

class BgmSetting : public OptionWindow {
public:
    std::vector<Node*> sound;  // the option objects, in id order; each carries a BgmSettingSwitch
    UIManager* uiManager = nullptr;
    ModelManager* modelManager = nullptr;
    LanguageManager* languageManager = nullptr;
    Label* title = nullptr;
    std::vector<Label*> soundName;  // the caption of each sound, Classroom to FastTicking

    void start() override;
    void intUI() override;
    void IntLanguage();

    // Whether the background player plays the preview of sound `id` right now.
    bool previewPlays(int id) const;
    // A preview press: ends the preview of `id` while it plays, otherwise plays it in place of
    // whatever the background player played.
    void togglePreview(int id);
    // A tap on an option ends any preview: the player now plays (or stops) the chosen sound.
    void endPreview() { previewId_ = -1; }

private:
    int previewId_ = -1;
    AudioManager* audioManager_ = nullptr;  // bound by the first preview press
};

}  // namespace grove
