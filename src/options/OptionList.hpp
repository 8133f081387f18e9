#pragma once
// The window component of an option-list window, written once: its option objects in display
// order, its title and the caption step. What differs between the windows is a row of data
// (OptionListRow); each window's class only names its row (OptionRows.hpp).
#include <vector>

#include "options/OptionWindow.hpp"

namespace grove {

struct OptionListRow {
    const char* name;  // the window class, in the log and in errors
    int titleWord;     // the title's word id; the labels of `names` take the ids just above it
    bool trace;        // trace lines when the window wakes and starts
};

class Label;
class LanguageManager;
class ModelManager;
class Node;

class OptionList : public OptionWindow {
public:
    ModelManager* modelManager = nullptr;
    std::vector<Node*> options;  // the option objects in display order; each carries an option
    LanguageManager* languageManager = nullptr;
    Label* title = nullptr;
    std::vector<Label*> names;  // captions written by position (fonts, sounds); may be empty

    void awake() override;
    void start() override;
    // Re-marks every option, in array order.
    void intUI() override;
    // The title, the names by position, then every option's drawing step, in array order.
    void IntLanguage();
    // Runs after the setting is written by a tap on one of its options, before anything shows.
    virtual void picked() {}

protected:
    explicit OptionList(const OptionListRow& row) : row_(row) {}
    // Runs at the end of the caption step.
    virtual void captioned() {}

private:
    const OptionListRow& row_;
};

}  // namespace grove
