// The main-screen controller's part in the focus timer and the trees: windows that refresh their
// content when they open, and the tree window following a new choice.
#include <stdexcept>

#include "options/OptionRows.hpp"
#include "engine/Node.hpp"
#include "focus/AlarmRecordList.hpp"
#include "focus/AlarmResult.hpp"
#include "focus/AlarmTimeSetting.hpp"
#include "focus/TreeWin.hpp"
#include "screen/UIManager.hpp"

namespace grove {

namespace {
template <class T>
T& componentOf(Node* win, const char* what) {
    T* c = win ? win->get<T>() : nullptr;
    if (!c) throw std::runtime_error(std::string("UIManager: ") + what);
    return *c;
}
}  // namespace

void UIManager::SetTreeImage() { componentOf<grove::TreeWin>(TreeWin, "the tree window has no TreeWin").ShowTree(); }

void UIManager::IntAlarmTimeSettingWin() {
    componentOf<AlarmTimeSetting>(AlarmTimeSettingWin, "the focus-time window has no AlarmTimeSetting").intUI();
}

void UIManager::OpenAlarmResultWin() {
    componentOf<AlarmResult>(AlarmResultWin, "the result window has no AlarmResult").ShowTree();
    openWindow(&UIManager::AlarmResultWin);
}

void UIManager::OpenAlarmRecordListWin() {
    componentOf<AlarmRecordList>(AlarmRecordListWin, "the record window has no AlarmRecordList").IntUI();
    openWindow(&UIManager::AlarmRecordListWin);
}

// The tree choice window's component sits on "AlarmTreeSettingWin" inside the window; it is
// found once, when the controller starts.
void UIManager::bindTreeSetting() {
    Node* n = TreeSettingWin ? TreeSettingWin->find("AlarmTreeSettingWin") : nullptr;
    treeSetting_ = n ? n->get<TreeSetting>() : nullptr;
}

TreeSetting* UIManager::treeSetting() const { return treeSetting_; }

void UIManager::OpenTreeSettingWin() {
    openWindow(&UIManager::TreeSettingWin);
    TreeSetting* w = treeSetting();
    if (!w) throw std::runtime_error("UIManager: the tree choice window has no TreeSetting (\"AlarmTreeSettingWin\")");
    w->intUI();
}

}  // namespace grove
