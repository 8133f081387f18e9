#pragma once
namespace grove {

class Node;
class UIManager;
class WindowLayout;

// The trees in tree-id order: the file stem of each kind's pictures under pictures/trees/
// ("<stem>_<stage>.svg", stages 0 to 4) and the colour of its ring.
struct TreeKind {
    const char* stem;
    unsigned ring;  // 0xRRGGBB
};
extern const TreeKind kTreeKinds[8];

// The content of the tree window (the chosen tree growing inside its ring, the time left, the
// way to the focus-time, tree choice and record windows), the focus-time window (twelve
// duration buttons), the result window and the record window.
void buildTreeWindow(WindowLayout& layout, Node* uiManagerNode);
void buildAlarmTimeWindow(WindowLayout& layout, Node* uiManagerNode);
void buildResultWindow(WindowLayout& layout, Node* uiManagerNode);
void buildRecordWindow(WindowLayout& layout, Node* uiManagerNode);
// The tree choice window: a grid of the eight trees, cells "0" to "7".
void buildTreeChoiceWindow(WindowLayout& layout, Node* uiManagerNode);

// The focus timer and the main screen's focus-timer area, once the windows exist.
void buildFocusTimer(Node* root, UIManager& ui);

}  // namespace grove
