/*
 * Keeps the tips label in step with the audio output: each refresh shows or hides the node, and
 * the text is rebuilt only when the display language has changed. With no audio service at all the
 * line stays hidden.
 */
#include "sound/NoSoundTips.hpp"

#include <exception>

#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "language/LanguageManager.hpp"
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
    if (!modelManager_) modelManager_ = scene()->findComponent<ModelManager>("ModelManager");
    const std::string language = modelManager_ ? modelManager_->DisplayLanguage : std::string();
    // language_ starts as "-", so the first shown refresh sets the text even when no model manager
    // is found and the language is empty.
    if (language == language_) return;
    language_ = language;
    std::string words = message(language);
    // The word table's words when it answers; the built-in ones keep the line readable without it.
    if (!languageManager_) languageManager_ = scene()->findComponent<LanguageManager>("LanguageManager");
    if (auto* lm = languageManager_) {
        try {
            std::string w = lm->ShowWord(WordId);
            // An empty answer, "333" or an exception leaves the built-in words in place.
            if (!w.empty() && w != "333") words = std::move(w);
        } catch (const std::exception&) {
        }
    }
    tips->setText(words);
}

}  // namespace grove
