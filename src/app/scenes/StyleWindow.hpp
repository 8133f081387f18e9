#pragma once

namespace grove {

class Node;
class WindowLayout;

// The style window's content: the current code, copy, the input field with paste and apply,
// the result message, the preset looks and the maker's web page.
void buildStyleWindow(WindowLayout& layout, Node* uiManagerNode);

}  // namespace grove
