#pragma once
// The milestone window: how far the finished focus periods in the record file have come, counted
// in periods and in minutes, against a ladder of milestones; the ones reached are marked.
#include <vector>

#include "options/OptionWindow.hpp"

namespace grove {

class Label;
class LanguageManager;
class Node;

class TimeMilestone : public OptionWindow {
public:
    struct Milestone {
        bool minutes;  // counted in focus minutes, else in periods
        int goal;
        int word;      // its caption's word id
    };
    // The ladder, in display order.
    static const std::vector<Milestone>& ladder();

    struct Row {
        Label* caption = nullptr;
        Label* progress = nullptr;  // "3 / 10", "45 / 60 min"
        Node* reached = nullptr;    // the mark shown once the goal is met
    };
    std::vector<Row> rows;  // one per milestone of the ladder
    LanguageManager* languageManager = nullptr;
    int periods = 0, minutes = 0;  // as last read

    void start() override { intUI(); }
    // Reads the record file and marks the milestones reached.
    void intUI() override;
    void IntLanguage();

private:
    void show();
};

}  // namespace grove
