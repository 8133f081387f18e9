#include "sound/NoSoundTips.hpp"

#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "platform/AudioOutput.hpp"
#include "platform/Services.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

std::string NoSoundTips::message(const std::string& language) {
    return language == "Chinese" ? "未找到声音输出设备，声音无法播放。"
                                 : "No sound output was found on this device, so sounds cannot play.";
}

void NoSoundTips::refresh() {
    if (!tips) return;
    const AudioOutput* out = services().audio;
    const bool show = out && !out->available();
    if (tips->node()->activeSelf() != show) tips->node()->setActive(show);
    if (!show) return;
    auto* model = scene()->findComponent<ModelManager>("ModelManager");
    const std::string language = model ? model->DisplayLanguage : std::string();
    if (language == language_) return;
    language_ = language;
    tips->setText(message(language));
}

}  // namespace grove
