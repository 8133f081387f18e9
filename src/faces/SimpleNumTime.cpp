/*
 * Writes the current hour and minute into two labels on every update and restyles them, together
 * with the separator label, on request. start() sets only the time, so font and colour stay as
 * they are until SetFonts() or SetFontsColor() is called. Both read the chosen id from the
 * settings record at each call, so they have to be called again after that id changes.
 */
#include "faces/SimpleNumTime.hpp"

#include <stdexcept>

#include "appearance/ColorManager.hpp"
#include "appearance/FontManager.hpp"
#include "engine/Label.hpp"
#include "engine/Scene.hpp"
#include "faces/TwoDigits.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

namespace {
Label& need(Label* l) {
    if (!l) throw std::runtime_error("a digital-face label is not assigned");
    return *l;
}
}  // namespace

void SimpleNumTime::start() {
    if (!fontManager) fontManager = scene()->findComponent<FontManager>("FontManager");
    if (!colorManager) colorManager = scene()->findComponent<ColorManager>("ColorManager");
    if (!modelManager) modelManager = scene()->findComponent<ModelManager>("ModelManager");
    IntTime();
}

void SimpleNumTime::IntTime() {
    need(Hour).setText(twoDigits(services().clock->now().hour()));
    need(Min).setText(twoDigits(services().clock->now().minute()));
}

void SimpleNumTime::SetFonts() {
    // Looked up here as well, so the call also works before start() has run.
    if (!fontManager) fontManager = scene()->findComponent<FontManager>("FontManager");
    if (!modelManager) modelManager = scene()->findComponent<ModelManager>("ModelManager");
    if (!fontManager || !modelManager) throw std::runtime_error("SimpleNumTime: no font list or settings record");
    const std::string& f = fontManager->fontAt(modelManager->FontId, 2);
    // Point takes the same font as the digits, and any of the three labels left unassigned throws.
    for (Label* l : {Hour, Min, Point}) need(l).setFont(f);
}

void SimpleNumTime::SetFontsColor() {
    if (!colorManager) colorManager = scene()->findComponent<ColorManager>("ColorManager");
    if (!modelManager) modelManager = scene()->findComponent<ModelManager>("ModelManager");
    if (!colorManager || !modelManager) throw std::runtime_error("SimpleNumTime: no palette or settings record");
    const Color c = colorManager->colorAt(modelManager->FontColorId, 0);
    for (Label* l : {Hour, Min, Point}) need(l).setColor(c);
}

}  // namespace grove
