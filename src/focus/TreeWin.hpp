#pragma once
// The tree window's component: shows the chosen kind of tree, one object per tree id.
#include <vector>

#include "engine/Component.hpp"

namespace grove {

class Label;
class ModelManager;
class Node;

class TreeWin : public Component {
public:
    ModelManager* modelManager = nullptr;
    std::vector<Node*> Tree;
    // The captions of the window's three buttons: focus time, trees, record.
    Label* AlarmTimeText = nullptr;
    Label* TreeSettingText = nullptr;
    Label* RecordText = nullptr;

    void start() override { ShowTree(); }
    void ShowTree();
    void IntLanguage();
};

// Hides every object of `trees`, then shows the one at `id`; an error when there is none.
void showOnly(const std::vector<Node*>& trees, int id, const char* what);

}  // namespace grove
