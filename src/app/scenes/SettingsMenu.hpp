#pragma once
#include "engine/Node.hpp"

namespace grove {

class WindowLayout;

// The settings menu inside SettingWin: the eight display toggles with their captions, then one
// entry for each option window, as blocks of the window's column.
void buildSettingsMenu(WindowLayout& layout, Node* uiManagerNode);
// The display window: the same eight toggles. A toggle and its twin in the menu show the same
// state: a tap on one re-marks the other.
void buildDisplayWindow(WindowLayout& layout, Node* uiManagerNode);

}  // namespace grove
