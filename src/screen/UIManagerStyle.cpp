// The style code of the main screen: written anew at the end of every refresh, and the common
// step that puts an applied code on the screen and saves it.
#include "engine/Scene.hpp"
#include "screen/UIManager.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"
#include "style/StyleCode.hpp"

namespace grove {

void UIManager::IntStyleID() {
    ModelManager& m = model();
    m.StyleID = StyleCode::write(StyleCode::of(m));
    services().log->info("UIManager IntStyleID modelManager.StyleID:    " + m.StyleID);
}

void UIManager::ReadStyleId() {
    IntStyleID();
    intUI();
    data().SetData();
}

}  // namespace grove
