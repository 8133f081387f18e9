/*
 * Marks the clock-face options and writes the window's title and face names.
 */
#include "appearance/ClockStyleSetting.hpp"

#include "appearance/OptionCell.hpp"
#include "appearance/OptionSwitch.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "language/LanguageManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void ClockStyleSetting::start() {
    modelManager = bindTo<ModelManager>(*this, "ModelManager", "ClockStyleSetting");
    intUI();
}

void ClockStyleSetting::intUI() { OptionSwitch::markAll(clockStyle); }

void ClockStyleSetting::IntLanguage() {
    languageManager = bindTo<LanguageManager>(*this, "LanguageManager", "ClockStyleSetting");
    if (title) title->setText(languageManager->ShowWord(110000));
    for (Node* option : clockStyle) {
        // Null entries are passed over here, unlike in the picture window, where they throw.
        if (!option) continue;
        // The word comes from the cell's own index, so reordering clockStyle does not change the
        // names. Cell 6 gets word 110007.
        const int index = optionCellIndex(option);
        for (Node* child : optionCell(option)->children())
            if (child->name() == "Text")
                if (Label* l = child->get<Label>()) l->setText(languageManager->ShowWord(110001 + index));
    }
}

}  // namespace grove
