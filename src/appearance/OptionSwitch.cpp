/*
 * Runs an option's tap as a fixed sequence whose steps the subclasses supply, and derives its mark
 * from the setting through chosen().
 */
#include "appearance/OptionSwitch.hpp"

#include "engine/Node.hpp"

namespace grove {

void OptionSwitch::intUI() {
    SwitchState = chosen();
    SwitchBtnDisplay();
}

void OptionSwitch::SwitchBtnDisplay() {
    if (SwitchState) {
        if (SwitchOffBtn) SwitchOffBtn->setActive(false);
        if (SwitchOnBtn) SwitchOnBtn->setActive(true);
    } else {
        if (SwitchOffBtn) SwitchOffBtn->setActive(true);
        if (SwitchOnBtn) SwitchOnBtn->setActive(false);
    }
}

void OptionSwitch::SwitchBtnClick() {
    if (SwitchState) {
        SwitchState = false;
        chooseAgain();
    } else {
        SwitchState = true;
        choose();
    }
    SwitchBtnDisplay();
    // The setting is written before this point because the refresh recomputes marks from it; the
    // SwitchState set above is provisional and may be overturned.
    refreshWindow();
    applied();
    save();
}

void OptionSwitch::markAll(const std::vector<Node*>& options) {
    for (Node* n : options) {
        OptionSwitch* option = n ? n->get<OptionSwitch>() : nullptr;
        // Options before the faulty entry have already been re-marked.
        if (!option) throw std::runtime_error("an option-list window holds an object without an option");
        option->intUI();
    }
}

}  // namespace grove
