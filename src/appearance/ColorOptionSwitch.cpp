/*
 * Draws a colour option from its cell's index alone: the index picks both the palette entry and
 * the caption word.
 */
#include "appearance/ColorOptionSwitch.hpp"

#include <stdexcept>
#include <string>

#include "appearance/ColorManager.hpp"
#include "appearance/OptionCell.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "language/LanguageManager.hpp"

namespace grove {

void ColorOptionSwitch::DrowColor() {
    // Bound on every call, so drawing does not depend on what the derived class has bound.
    colorManager = bindTo<ColorManager>(*this, "ColorManager", className());
    Node* cell = optionCell(node());
    const int index = optionCellIndex(node());
    for (Node* child : cell->children()) {
        if (child->name() == "ColorBox") {
            // A bad cell throws instead of using colorAt's fallback, because a swatch must show
            // the very colour that its tap stores.
            if (index < 0 || index >= int(colorManager->mycolor.size()))
                throw std::runtime_error("colour cell " + std::to_string(index) + " is outside the palette");
            if (Image* im = child->get<Image>()) im->setColor(colorManager->mycolor[size_t(index)]);
        } else if (child->name() == "Text") {
            languageManager = bindTo<LanguageManager>(*this, "LanguageManager", className());
            // With a word base of 80001, cell 25 gets word 80026.
            if (Label* l = child->get<Label>()) l->setText(languageManager->ShowWord(wordBase() + index));
        }
    }
}

}  // namespace grove
