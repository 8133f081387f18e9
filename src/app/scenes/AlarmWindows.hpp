#pragma once
#include "engine/Node.hpp"

namespace grove {

class UIManager;
class WakeAlarmsWin;

// The wake-up alarm windows, laid among the twenty in `windows` and known to the window stack:
// the list "WakeAlarmsWin", the editor "WakeAlarmEditWin" and the question before a delete
// "WakeAlarmDeleteWin". Returns the list's component, which the settings menu's entry opens.
WakeAlarmsWin* buildWakeAlarmWindows(Node* windows, UIManager& ui);

}  // namespace grove
