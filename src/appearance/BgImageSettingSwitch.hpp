#pragma once
// An option of the background-picture window. Its value is scene content; its caption comes from
// its cell's name; the cell's "Image" thumbnail is left as the scene drew it.
#include "appearance/OptionSwitch.hpp"

namespace grove {

class BgImageSetting;
class DataManager;
class LanguageManager;
class ModelManager;
class UIManager;

class BgImageSettingSwitch : public OptionSwitch {
public:
    int BgImageId = 0;  // scene content: the picture index
    UIManager* uiManager = nullptr;
    ModelManager* modelManager = nullptr;
    BgImageSetting* bgImageSetting = nullptr;
    DataManager* dataManager = nullptr;
    LanguageManager* languageManager = nullptr;

    void awake() override;
    void start() override;
    // Writes the caption: word 90001 plus the cell index, into the cell's "Text".
    void DrowColor();

protected:
    bool chosen() override;
    void choose() override;
    void chooseAgain() override;
    void refreshWindow() override;
    void applied() override;
    void save() override;
};

}  // namespace grove
