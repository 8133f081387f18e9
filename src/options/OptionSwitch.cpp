/*
 * Keeps one option's mark in step with one setting of the shared ModelManager record. Starting an
 * option binds its collaborators, fixes its value and marks it by comparing that value with the
 * setting. A tap changes the record first, then has the window mark its options from it, applies
 * the result to the main screen and saves. The row given at construction decides each branch, so
 * the same steps serve settings held as numbers and the language held as text.
 */
#include "options/OptionSwitch.hpp"

#include "appearance/ColorManager.hpp"
#include "options/OptionCell.hpp"
#include "options/OptionList.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "language/LanguageManager.hpp"
#include "ui/MainScreen.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void OptionSwitch::awake() {
    if (row_.flags & OptionRow::Trace) services().log->info(std::string(row_.name) + " Awake");
    if (!modelManager) modelManager = bindTo<ModelManager>(*this, "ModelManager", row_.name);
}

// The value must be read from the cell before intUI, because the mark comes from comparing that
// value with the setting.
void OptionSwitch::start() {
    if (row_.flags & OptionRow::Trace) services().log->info(std::string(row_.name) + " Start");
    if (!uiManager) uiManager = bindTo<MainScreen>(*this, "UIManager", row_.name);
    if (!window) window = bindTo<OptionList>(*this, row_.window, row_.name);
    if (!dataManager) dataManager = bindTo<DataManager>(*this, "DataManager", row_.name);
    if (row_.flags & OptionRow::ValueFromCell) valueFromCell();
    intUI();
    if (row_.flags & OptionRow::DrawOnStart) DrowColor();
}

void OptionSwitch::valueFromCell() { value = optionCellIndex(node()); }

// Relies on the mark from the last intUI or tap rather than comparing again, and writes the record
// only: nothing is saved or redrawn here.
void OptionSwitch::takeWhileSelected() {
    if (SwitchState) choose();
}

// A null member pointer in the row selects the language case, where the texts must be equal.
// choose and settingText branch the same way.
bool OptionSwitch::chosen() const {
    return row_.setting ? value == modelManager->*row_.setting : text == modelManager->DisplayLanguage;
}

void OptionSwitch::choose() {
    if (row_.setting) modelManager->*row_.setting = value;
    else modelManager->DisplayLanguage = text;
}

// Reads the record and not this option's value, so after a tap on the selected option the log
// shows what the setting has become.
std::string OptionSwitch::settingText() const {
    return row_.setting ? std::to_string(modelManager->*row_.setting) : modelManager->DisplayLanguage;
}

void OptionSwitch::intUI() {
    // Binds the record here if awake has not done so, so that marking does not depend on which ran
    // first.
    if (!modelManager) modelManager = bindTo<ModelManager>(*this, "ModelManager", row_.name);
    SwitchState = chosen();
    SwitchBtnDisplay();
    if (row_.log && (row_.flags & OptionRow::LogOnMark)) services().log->info(row_.log + settingText());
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

// Example: the setting is 3, the row says To with againValue 1, and option 3 is tapped. The
// setting becomes 1, this mark goes off, and the window's marking then lights option 1. With Clear
// the setting stays 3, so the same marking lights option 3 again.
void OptionSwitch::SwitchBtnClick() {
    using Again = OptionRow::Again;
    if (row_.flags & OptionRow::LogTap) services().log->info("SwitchBtnClick");
    if (!SwitchState) {
        SwitchState = true;
        choose();
    } else if (row_.again != Again::Keep) {
        SwitchState = false;
        // To and FlipOrNone need a row with a numeric setting, since the member pointer is used
        // here without the language case.
        if (row_.again == Again::To) modelManager->*row_.setting = row_.againValue;
        if (row_.again == Again::FlipOrNone)
            modelManager->*row_.setting = modelManager->FlipClcokMode == 1 ? row_.againValue : -1;
    }
    window->picked();
    SwitchBtnDisplay();
    window->intUI();
    if (row_.log && !(row_.flags & OptionRow::LogOnMark)) services().log->info(row_.log + settingText());
    if (row_.apply) (uiManager->*row_.apply)();
    // Runs after every tap, including Keep and Clear taps that left the setting as it was.
    dataManager->SetData();
}

// Swatch and caption are independent, so a row may ask for either or both. Children are matched by
// name, and others in the cell are left alone.
void OptionSwitch::DrowColor() {
    const bool swatch = row_.flags & OptionRow::Swatch;
    if (!swatch && !row_.wordBase) return;
    if (swatch && !colorManager) colorManager = bindTo<ColorManager>(*this, "ColorManager", row_.name);
    Node* cell = optionCell(node());
    const int index = optionCellIndex(node());
    for (Node* child : cell->children()) {
        if (swatch && child->name() == "ColorBox") {
            // Checked before the palette is indexed, so a cell numbered beyond the palette stops
            // with an error.
            if (index < 0 || index >= int(colorManager->mycolor.size()))
                throw std::runtime_error("colour cell " + std::to_string(index) + " is outside the palette");
            if (Image* im = child->get<Image>()) im->setColor(colorManager->mycolor[size_t(index)]);
        } else if (row_.wordBase && child->name() == "Text") {
            // Captions have consecutive word ids: with wordBase 40, cell 2 shows word 42.
            if (!languageManager) languageManager = bindTo<LanguageManager>(*this, "LanguageManager", row_.name);
            if (Label* l = child->get<Label>()) l->setText(languageManager->ShowWord(row_.wordBase + index));
        }
    }
}

OptionSwitch& OptionSwitch::on(Node* option) {
    OptionSwitch* o = option ? option->get<OptionSwitch>() : nullptr;
    if (!o) throw std::runtime_error("an option-list window holds an object without an option");
    return *o;
}

// A null entry or one without an option throws, and the entries after it stay unmarked.
void OptionSwitch::markAll(const std::vector<Node*>& options) {
    for (Node* n : options) on(n).intUI();
}

}  // namespace grove
