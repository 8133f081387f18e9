#pragma once
// The tree window's component: shows the chosen kind of tree, one object per tree id. While no
// focus period runs it also draws the window as idle: the time faint, each kind's progress ring
// replaced by a faint full ring (the progress ring keeps its fill, unseen), and a hint shown.
#include <vector>

#include "engine/Component.hpp"
#include "engine/Geometry.hpp"

namespace grove {

class Image;
class Label;
class LanguageManager;
class ModelManager;
class Node;

class TreeWin : public Component {
public:
    ModelManager* modelManager = nullptr;
    LanguageManager* languageManager = nullptr;
    std::vector<Node*> Tree;
    // The captions of the window's three buttons: focus time, trees, record.
    Label* AlarmTimeText = nullptr;
    Label* TreeSettingText = nullptr;
    Label* RecordText = nullptr;
    // The idle look: the time left, each kind's progress ring and its idle ring (index for
    // index with Tree), and the hint.
    Label* TimeText = nullptr;
    std::vector<Image*> ProgressRing;
    std::vector<Node*> IdleRing;
    Label* IdleHint = nullptr;
    static constexpr float IdleAlpha = 0.45f;

    void start() override;
    void update() override;
    void ShowTree();
    void IntLanguage();
    bool idle() const;

private:
    void showIdle(bool idle);
    int shownIdle_ = -1;  // the look last drawn: 1 idle, 0 running, -1 none yet
    Color timeColor_;
    std::vector<Color> ringColor_;
};

// Hides every object of `trees`, then shows the one at `id`; an error when there is none.
void showOnly(const std::vector<Node*>& trees, int id, const char* what);

}  // namespace grove
