/*
 * Turns a failed write into a line of text that shows itself for a few seconds. Both kinds of
 * failure pick their words from the error number, then go through show(), which sets the text and
 * the time to hide it; update() hides it once that time has come. lastShown_ is shared by both: it
 * spaces out the settings notices and lets update() notice a clock that was set back.
 */
#include "screen/SaveNotice.hpp"

#include <cerrno>
#include <exception>

#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "language/LanguageManager.hpp"
#include "platform/Services.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

// The cases must group the errors as wordId() does. recordNotWritten() cuts the cause out after
// the colon, so a text that names a cause needs ": " or, in Chinese, "：".
std::string SaveNotice::message(int errorNumber, const std::string& language) {
    const bool cn = language == "Chinese";
    switch (errorNumber) {
        case ENOSPC:
        case EDQUOT:
            return cn ? "设置未能保存：磁盘已满" : "Settings could not be saved: the disk is full";
        case EROFS:
            return cn ? "设置未能保存：磁盘为只读" : "Settings could not be saved: the disk is read-only";
        case EACCES:
        case EPERM:
            return cn ? "设置未能保存：没有写入权限" : "Settings could not be saved: no permission to write them";
        default:
            return cn ? "设置未能保存" : "Settings could not be saved";
    }
}

int SaveNotice::wordId(int errorNumber) {
    switch (errorNumber) {
        case ENOSPC:
        case EDQUOT: return 210001;
        case EROFS: return 210002;
        case EACCES:
        case EPERM: return 210003;
        default: return 210004;
    }
}

std::string SaveNotice::recordMessage(const std::string& language) {
    return language == "Chinese" ? "专注记录未能写入：这次专注已保留，可以写入时会补记"
                                 : "The focus record could not be written: this period is kept and added when it can be";
}

// A search that finds nothing is repeated on the next call. The callers take a null model as an
// empty language, which gives English.
ModelManager* SaveNotice::model() {
    if (!modelManager_) modelManager_ = scene()->findComponent<ModelManager>("ModelManager");
    return modelManager_;
}

std::string SaveNotice::words(int errorNumber) {
    ModelManager* m = model();
    return word(wordId(errorNumber), message(errorNumber, m ? m->DisplayLanguage : std::string()));
}

std::string SaveNotice::word(int id, const std::string& fallback) {
    // The word table, when it answers; the built-in words otherwise, since this notice must reach
    // the user even when the resources are damaged.
    if (!languageManager_) languageManager_ = scene()->findComponent<LanguageManager>("LanguageManager");
    LanguageManager* language = languageManager_;
    if (!language) return fallback;
    try {
        std::string w = language->ShowWord(id);
        // An empty answer or "333" counts as no word, so the built-in text is used.
        return w.empty() || w == "333" ? fallback : w;
    } catch (const std::exception&) {
        return fallback;
    }
}

void SaveNotice::saveFailed(int errorNumber) {
    // Held-back failures do not move lastShown_, so the quiet minute runs from the last notice
    // shown: of failures at 0, 30, 59 and 61 seconds, the first and last are shown.
    const DateTime now = services().clock->now();
    // A clock set back counts as a minute gone by, so the notice is never held back for long.
    if (lastShown_ && now >= *lastShown_ && (now - *lastShown_).totalSeconds() < kQuietSeconds) return;
    lastShown_ = now;
    show(words(errorNumber));
}

void SaveNotice::recordNotWritten(int errorNumber) {
    ModelManager* m = model();
    const std::string lang = m ? m->DisplayLanguage : std::string();
    // Only an error with a word of its own adds a cause; wordId(0) is the general one.
    std::string w = word(RecordWordId, recordMessage(lang));
    // The cause, when it is one the settings notice knows.
    if (wordId(errorNumber) != wordId(0)) {
        const std::string cause = words(errorNumber);
        // Positions are in bytes: the Chinese colon takes 3 in UTF-8, the English colon and space
        // 2. With the built-in words a full disk adds " (the disk is full)". If the word has no
        // such colon, no cause is added.
        const size_t colon = cause.find(lang == "Chinese" ? "：" : ": ");
        if (colon != std::string::npos) w += (lang == "Chinese" ? "（" : " (") +
                                              cause.substr(colon + (lang == "Chinese" ? 3 : 2)) +
                                              (lang == "Chinese" ? "）" : ")");
    }
    // This also starts the quiet minute, so a failed save just after does not replace this text.
    lastShown_ = services().clock->now();
    show(w);
}

// A second call while the line is up replaces the text and starts the six seconds again. The frame
// is requested because only update() can hide the line.
void SaveNotice::show(const std::string& words) {
    hideAt_ = services().clock->now().addSeconds(kShowSeconds);
    if (text) text->setText(words);
    node()->setActive(true);
    scene()->requestFrame(kShowSeconds);
}

void SaveNotice::update() {
    if (!hideAt_) return;
    const DateTime now = services().clock->now();
    // A time before lastShown_ means the clock was set back. Without that test, a clock set back
    // an hour would keep the line up for an hour more.
    if (now >= *hideAt_ || (lastShown_ && now < *lastShown_)) {
        hideAt_.reset();
        node()->setActive(false);
    } else {
        // A frame may come early, so the rest is asked for again: after 2 of the 6 seconds, 4
        // more.
        scene()->requestFrame((*hideAt_ - now).totalSeconds());
    }
}

}  // namespace grove
