#pragma once
// The style window: the code of the current look, copy and paste through the device's
// clipboard, applying a typed or pasted code, a list of preset looks each applied by one tap,
// and the maker's web page.
#include <string>
#include <vector>

#include "engine/Component.hpp"

#ifndef GROVE_MAKER_PAGE
#define GROVE_MAKER_PAGE "https://grove-clock.app"
#endif

namespace grove {

class Label;
class LanguageManager;
class MainScreen;
class ModelManager;
class Node;
class TextInput;

class MyStyle : public Component {
public:
    // The maker's web page, a setting of the build.
    static constexpr const char* MakerPage = GROVE_MAKER_PAGE;

    ModelManager* modelManager = nullptr;
    MainScreen* uiManager = nullptr;
    LanguageManager* languageManager = nullptr;
    Label* title = nullptr;
    Label* styleId = nullptr;
    // The input field; its text is the code the user typed or pasted (its label shows it).
    TextInput* input = nullptr;
    Label* tips = nullptr;
    std::vector<Label*> BtnName;         // the label of each preset button
    std::vector<std::string> TheStyleID;  // the preset codes, in button order
    std::vector<Node*> SelectedMark;      // optional: shown beside each preset that reads "Selected"
    // The window's other fixed captions, words 120001 on in this order; the input field's
    // placeholder is word 120008.
    std::vector<Label*> captions;

    void start() override;

    void intUI();
    void checkStyleID();
    void CopyText();
    void PasteText();
    void ReadStyleId();
    void DoStyleChange(int e);
    void StyleChangeMode(const std::string& a);
    void JumptoURL();
    void IntLanguage();

private:
    ModelManager& model();
    void logSettings();
};

}  // namespace grove
