#pragma once
namespace grove {

class Node;
class WindowLayout;

// The milestone window: one row per milestone with its caption, how far it has come and a mark
// once it is reached.
void buildMilestoneWindow(WindowLayout& layout, Node* uiManagerNode);

}  // namespace grove
