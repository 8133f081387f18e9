/*
 * Keeps the tree window in step with the settings record. start() stores the original colours,
 * shows the chosen tree and draws the first look; after that update() compares the idle state each
 * frame and redraws only when it flips. ShowTree and IntLanguage bind what they need themselves.
 */
#include "focus/TreeWin.hpp"

#include <stdexcept>
#include <string>

#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "language/LanguageManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

// Everything is hidden before the id is checked, so a bad id leaves no tree visible. With three
// trees, ids 0 to 2 are accepted if their entry is set, and 3 throws.
void showOnly(const std::vector<Node*>& trees, int id, const char* what) {
    for (Node* t : trees)
        if (t) t->setActive(false);
    if (id < 0 || id >= int(trees.size()) || !trees[size_t(id)])
        throw std::runtime_error(std::string(what) + ": no tree " + std::to_string(id));
    trees[size_t(id)]->setActive(true);
}

void TreeWin::start() {
    // Must come before the first showIdle, which works from these stored colours. Dimming the
    // label's current colour instead would add up: alpha 1 to 0.45, then to about 0.2.
    if (TimeText) timeColor_ = TimeText->color();
    // A null ring still gets an entry, so both lists keep the same index.
    for (Image* r : ProgressRing) ringColor_.push_back(r ? r->color() : Color{});
    ShowTree();
    update();
}

bool TreeWin::idle() const {
    // The record is bound when the window starts (ShowTree), before its first frame.
    return !modelManager || modelManager->TomatoClockAlamTime == -1;
}

void TreeWin::update() {
    const bool now = idle();
    // The initial -1 equals neither 0 nor 1, so the first call draws in either state.
    if (int(now) != shownIdle_) showIdle(now);
}

void TreeWin::showIdle(bool idle) {
    shownIdle_ = idle;
    if (TimeText) {
        Color c = timeColor_;
        if (idle) c.a *= IdleAlpha;
        TimeText->setColor(c);
    }
    // The second bound skips rings added after start(), which have no stored colour.
    for (size_t i = 0; i < ProgressRing.size() && i < ringColor_.size(); ++i) {
        if (!ProgressRing[i]) continue;
        Color c = ringColor_[i];
        if (idle) c.a = 0;
        ProgressRing[i]->setColor(c);
    }
    for (Node* r : IdleRing)
        if (r) r->setActive(idle);
    if (IdleHint && IdleHint->node()) IdleHint->node()->setActive(idle);
}

void TreeWin::ShowTree() {
    for (Node* t : Tree)
        if (t) t->setActive(false);
    if (!modelManager) modelManager = scene()->findComponent<ModelManager>("ModelManager");
    if (!modelManager) throw std::runtime_error("TreeWin: no settings record (object \"ModelManager\")");
    services().log->info("modelManager.TreeId:  " + std::to_string(modelManager->TreeId));
    showOnly(Tree, modelManager->TreeId, "TreeWin");
}

void TreeWin::IntLanguage() {
    if (!languageManager) languageManager = scene()->findComponent<LanguageManager>("LanguageManager");
    LanguageManager* words = languageManager;
    if (!words) throw std::runtime_error("TreeWin: no word lookup (object \"LanguageManager\")");
    // The same words as the settings entries that open these windows.
    if (AlarmTimeText) AlarmTimeText->setText(words->ShowWord(10014));
    if (TreeSettingText) TreeSettingText->setText(words->ShowWord(10020));
    if (RecordText) RecordText->setText(words->ShowWord(140006));
    if (IdleHint) IdleHint->setText(words->ShowWord(190001));
}

}  // namespace grove
