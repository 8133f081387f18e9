#pragma once
// The result window at the end of a focus period: the grown tree of the chosen kind, and
// whether the period is in the focus record.
#include <vector>

#include "engine/Component.hpp"

namespace grove {

class Label;
class LanguageManager;
class ModelManager;
class Node;

class AlarmResult : public Component {
public:
    ModelManager* modelManager = nullptr;
    LanguageManager* languageManager = nullptr;
    Label* title = nullptr;
    Label* PlantBtnText = nullptr;
    std::vector<Node*> Tree;  // one per tree id
    Label* ResultText = nullptr;

    void ShowTree();
    void IntLanguage();
    // Whether the period just ended is in the focus record, or waits to be written: the
    // window's text says which.
    void showRecordWritten(bool written);

private:
    bool recordWritten_ = true;
};

}  // namespace grove
