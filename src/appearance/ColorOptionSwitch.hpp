#pragma once
// What the three colour windows' options share: the option cell's swatch ("ColorBox", painted
// with the palette entry of the cell's index) and caption ("Text", the word of the window's base
// plus the cell index), drawn by DrowColor; and the value read from the cell's name.
#include "appearance/OptionSwitch.hpp"

namespace grove {

class ColorManager;
class LanguageManager;

class ColorOptionSwitch : public OptionSwitch {
public:
    ColorManager* colorManager = nullptr;
    LanguageManager* languageManager = nullptr;

    // Paints the swatch and writes the caption of this option's cell.
    void DrowColor();

protected:
    // Word id of cell 0's caption.
    virtual int wordBase() const = 0;
    virtual const char* className() const = 0;
};

}  // namespace grove
