#pragma once
#include <string>

#include "engine/Node.hpp"

namespace grove {

class Label;

class UIManager;
class WindowLayout;
struct WindowInfo;

// A full-screen window for one row of UIManager's table of windows: a panel that swallows
// touches, a title bar with the title and, when the row has a close operation, a close control
// named after it ("CloseSettingWin"), and a scrolling content area (the node "Content" inside
// "Scroll"), hidden at first. Its WindowLayout places what the content builders add.
struct WindowParts {
    Node* window = nullptr;
    Node* content = nullptr;
    Node* title = nullptr;
    WindowLayout* layout = nullptr;
};
WindowParts buildWindow(Node* parent, const WindowInfo& info, Node* uiManagerNode);

// A rounded text button named `name`, its Button not yet bound.
Node* captionButton(Node* parent, const std::string& name, const std::string& text);
// A rounded text button bound to an operation of UIManager, named `name`.
Node* textButton(Node* parent, const std::string& name, const std::string& text, Node* uiManagerNode,
                 void (UIManager::*op)());

// A section heading (small amber caption on its baseline), named `name`, as the next block of the
// window: `height` units tall, `gap` units below the block before it.
Label* sectionHeading(WindowLayout& layout, const std::string& name, const std::string& text, float height, float gap);

// A paragraph of wrapped text in the caption font, named `name`, as the next block of the window.
Node* paragraph(WindowLayout& layout, const std::string& name, const std::string& text, float size, float gap);

}  // namespace grove
