/*
 * Switches every background picture off, then switches on the one the settings name, if they name
 * one.
 */
#include "appearance/BgImage.hpp"

#include <stdexcept>

#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void BgImage::start() { modelManager = scene()->findComponent<ModelManager>("ModelManager"); }

void BgImage::ShowBgImage() {
    if (!modelManager) throw std::runtime_error("BgImage has no settings record (object \"ModelManager\")");
    // Hiding all of them first means a change from picture 2 to 0, or to -1, needs no memory of
    // what was shown.
    for (Node* n : bgImage)
        if (n) n->setActive(false);
    int id = modelManager->BgImageId;
    // The cast to int keeps -1 negative in the comparison. With three pictures -1 to 2 pass, while
    // 5 is logged once and shown as 0; the stored setting is not changed.
    if (id < -1 || id >= int(bgImage.size())) {
        if (!reported_) {
            reported_ = true;
            services().log->error("background picture " + std::to_string(id) + " does not exist (-1 to " +
                                  std::to_string(int(bgImage.size()) - 1) + "); showing picture 0");
        }
        id = 0;
    }
    // The range is tested again because -1 shows nothing and because an empty list has no picture
    // 0 to fall back on.
    if (id >= 0 && id < int(bgImage.size()) && bgImage[size_t(id)]) bgImage[size_t(id)]->setActive(true);
}

}  // namespace grove
