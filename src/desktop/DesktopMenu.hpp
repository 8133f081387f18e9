#pragma once
// The settings menu's two desktop switches: "Start at login" (the desktop's autostart entry,
// whose presence is the switch's state) and "Start full screen" (a stored choice, read when the
// window opens). An entry that cannot be written or removed is logged and said under the switch.
#include <string>
#include <utility>
#include <vector>

#include "desktop/DesktopSettings.hpp"
#include "engine/Component.hpp"

namespace grove {

class Label;
class LanguageManager;
class LoginStart;
class ModelManager;

class DesktopMenu : public Component {
public:
    // How many frames pass between looks at the autostart entry while the menu is shown, so
    // one removed or written by hand shows soon without a file check every frame.
    static constexpr int RecheckFrames = 60;

    LanguageManager* languageManager = nullptr;  // found at start, object "LanguageManager"
    std::vector<std::pair<Label*, int>> words;   // fixed captions with their word ids
    struct Switch {
        Node* SwitchOnBtn = nullptr;
        Node* SwitchOffBtn = nullptr;
    };
    Switch StartAtLogin, StartFullScreen;
    Label* LoginNote = nullptr;  // why the last change of the login switch failed; hidden otherwise

    void start() override;
    void update() override;

    void StartAtLoginClick();
    void StartFullScreenClick();
    // Shows the state and the captions as they are now.
    void intUI();

private:
    LoginStart* login_ = nullptr;
    ModelManager* model_ = nullptr;
    DesktopSettings settings_;
    std::string language_ = "\x01";  // none yet
    bool loginOn_ = false;
    int noteWord_ = 0;  // the note's word id; 0: no note
    int sinceCheck_ = 0;
    std::string word(int id);
};

}  // namespace grove
