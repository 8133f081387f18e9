#pragma once
namespace grove {

class Node;
class UIManager;

// The word lookup ("LanguageManager") and the sound player ("AudioManager") under root, and the
// content of the alarm-sound, background-sound and language windows: scrolling lists with one
// row per option, its caption, its selected mark and, for sounds, a preview button.
void buildLanguageAndSound(Node* root, UIManager& ui);

}  // namespace grove
