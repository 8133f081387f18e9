#pragma once
#include "engine/Node.hpp"

namespace grove {

class WindowLayout;

// The settings menu inside SettingWin: the eight display toggles with their captions, then one
// entry for each option window, as blocks of the window's column.
void buildSettingsMenu(WindowLayout& layout, Node* uiManagerNode);

}  // namespace grove
