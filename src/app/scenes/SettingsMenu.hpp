#pragma once
#include "engine/Node.hpp"

namespace grove {

// The settings menu inside SettingWin's content: the eight display toggles with their captions,
// then one entry for each option window. Returns the content's height.
float buildSettingsMenu(Node* content, Node* uiManagerNode);

}  // namespace grove
