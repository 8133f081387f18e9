#pragma once
#include <string>

#include "engine/Node.hpp"

namespace grove {

class UIManager;

// A full-screen window: a panel that swallows touches, a title bar with the title and a close
// control, and a scrolling content area (the node "Content" inside "Scroll"), hidden at first.
// The close control is named after its operation, e.g. "CloseSettingWin".
struct WindowParts {
    Node* window = nullptr;
    Node* content = nullptr;
    Node* title = nullptr;
};
WindowParts buildWindow(Node* parent, const std::string& name, const std::string& title, Node* uiManagerNode,
                        void (UIManager::*close)(), const std::string& closeName);

// A rounded text button bound to an operation of UIManager, named `name`.
Node* textButton(Node* parent, const std::string& name, const std::string& text, Node* uiManagerNode,
                 void (UIManager::*op)());

}  // namespace grove
