#pragma once
namespace grove {

class Node;
class WindowLayout;

// The word lookup ("LanguageManager") and the sound player ("AudioManager") under root.
void buildLanguageAndSound(Node* root);

// The content of the option-list windows: one row per option with its caption and selected
// mark and, for sounds, a preview button; the window component on the window itself.
void buildAlarmAudioWindow(WindowLayout& layout, Node* uiManagerNode);
void buildBgmWindow(WindowLayout& layout, Node* uiManagerNode);
void buildLanguageWindow(WindowLayout& layout, Node* uiManagerNode);

}  // namespace grove
