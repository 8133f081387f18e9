#pragma once
// The milestone window: how far the finished focus periods in the record file have come, counted
// in periods and in minutes, against a ladder of milestones; the ones reached are marked.
#include <string>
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
        Label* progress = nullptr;  // "3 / 10", "1.5 / 10 h"
        Node* reached = nullptr;    // the mark shown once the goal is met
    };
    std::vector<Row> rows;  // one per milestone of the ladder
    LanguageManager* languageManager = nullptr;
    int periods = 0, minutes = 0;  // as last read

    // The word after a count of hours ("h").
    static constexpr int HourWord = 200008;
    // A row's progress: "3 / 10" in periods; in minutes, "45 / 50 min" below an hour's goal and
    // hours from there up ("0 / 10 h", "1.5 / 10 h"). A count past its goal shows the goal.
    static std::string progressText(int have, int goal, bool inMinutes, const std::string& minuteWord,
                                    const std::string& hourWord);

    void start() override { intUI(); }
    // Reads the record file and marks the milestones reached.
    void intUI() override;
    void IntLanguage();

private:
    void show();
};

}  // namespace grove
