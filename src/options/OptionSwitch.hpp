#pragma once
// The options of the option-list windows, written once. A window holds its option objects in
// display order; each carries one option component bound to one value of a setting. The option
// whose value equals the setting shows SwitchOnBtn, the others SwitchOffBtn. A tap writes the
// option's value (or, on the selected option, what its window's row says), re-marks the whole
// window from the new setting, carries the value onto the screen and saves all settings.
// What differs between the windows is a row of data (OptionRow); each window's option class
// only names its row (OptionRows.hpp).
#include <string>
#include <vector>

#include "engine/BindTo.hpp"
#include "engine/Component.hpp"

namespace grove {

class ColorManager;
class DataManager;
class LanguageManager;
class ModelManager;
class Node;
class MainScreen;
class OptionList;

// How the options of one window behave.
struct OptionRow {
    // A tap on the selected option:
    enum class Again {
        To,         // sets the setting to `againValue`
        FlipOrNone, // `againValue` with the flip digits on, -1 (none) without
        Clear,      // clears the mark for the moment and writes nothing: the window marks it again
        Keep,       // keeps the mark and writes nothing
    };
    enum Flags {
        Swatch = 1,       // the cell's "ColorBox" shows the palette entry of the cell's index
        ValueFromCell = 2,  // the value is the cell's index, read when the option starts
        DrawOnStart = 4,  // the drawing step also runs when the option starts
        LogOnMark = 8,    // `log` is written at every marking rather than after a tap
        Trace = 16,       // trace lines when the option wakes and starts
        LogTap = 32,      // "SwitchBtnClick" is logged as a tap begins
    };
    const char* name;               // the option class, in the log and in errors
    const char* window;             // the scene object that carries the window component
    int ModelManager::*setting;     // the setting edited; null: the display language (a text)
    Again again;
    int againValue;
    void (MainScreen::*apply)();         // what carries the new value onto the screen; null: nothing
    const char* log;                // written with the setting's value; null: no line
    int wordBase;                   // word id of cell 0's caption; 0: the option draws no caption
    int flags;
};

class OptionSwitch : public Component {
public:
    Node* SwitchOnBtn = nullptr;
    Node* SwitchOffBtn = nullptr;
    bool SwitchState = false;
    int value = 0;      // the option's value: scene content, or its cell's index
    std::string text;   // the language window's value: the language's name

    MainScreen* uiManager = nullptr;
    ModelManager* modelManager = nullptr;
    OptionList* window = nullptr;
    DataManager* dataManager = nullptr;
    ColorManager* colorManager = nullptr;
    LanguageManager* languageManager = nullptr;

    void awake() override;
    void start() override;
    // Derives SwitchState from the setting (binding the settings record again) and shows it.
    void intUI();
    // Shows exactly one of the two images: SwitchOnBtn while SwitchState is set.
    void SwitchBtnDisplay();
    // The tap handler bound to the option's button.
    void SwitchBtnClick();
    // The drawing step: paints the cell's swatch and writes its caption, by the cell's index.
    void DrowColor();

    // Re-marks every option of a window, in array order (the window's intUI).
    static void markAll(const std::vector<Node*>& options);
    // The option component on an option object, or an error.
    static OptionSwitch& on(Node* option);

protected:
    explicit OptionSwitch(const OptionRow& row) : row_(row) {}
    // The value from the option cell's name (the colour windows read it when they start).
    void valueFromCell();
    // While the option is selected, the setting becomes its value.
    void takeWhileSelected();

private:
    bool chosen() const;
    void choose();
    std::string settingText() const;
    const OptionRow& row_;
};

}  // namespace grove
