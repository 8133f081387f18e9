#pragma once
// The pattern of the option-list windows, written once. A window holds its option objects in
// display order; each carries one option component bound to one value of a setting. The option
// whose value equals the setting shows SwitchOnBtn, the others SwitchOffBtn. A tap writes the
// option's value (or, on the selected option, the window's fixed value), re-marks the whole
// window from the new setting, carries the value onto the screen and saves all settings.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Scene.hpp"

namespace grove {

class Node;

// The component on the named scene object, or an error naming what is missing.
template <class T>
T* bindTo(const Component& who, const char* objectName, const char* what) {
    T* found = who.scene()->template findComponent<T>(objectName);
    if (!found) throw std::runtime_error(std::string(what) + ": no object \"" + objectName + "\" with the component it needs");
    return found;
}

class OptionSwitch : public Component {
public:
    Node* SwitchOnBtn = nullptr;
    Node* SwitchOffBtn = nullptr;
    bool SwitchState = false;

    // Derives SwitchState from the setting and shows it.
    virtual void intUI();
    // Shows exactly one of the two images: SwitchOnBtn while SwitchState is set.
    void SwitchBtnDisplay();
    // The tap handler bound to the option's button.
    virtual void SwitchBtnClick();

    // Re-marks every option of a window, in array order (the window's intUI).
    static void markAll(const std::vector<Node*>& options);

protected:
    // Whether this option's value equals the setting.
    virtual bool chosen() = 0;
    // Step 1 of a tap on an option that is not selected: write its value.
    virtual void choose() = 0;
    // Step 1 of a tap on the selected option: the window's fixed value, or no change.
    virtual void chooseAgain() = 0;
    // Step 3: the window's intUI.
    virtual void refreshWindow() = 0;
    // Steps 4 and 5: the log line and the re-apply step, where the window has them.
    virtual void applied() {}
    // Step 6: save all settings.
    virtual void save() = 0;
};

}  // namespace grove
