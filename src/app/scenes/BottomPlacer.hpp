#pragma once
// Places what lies along the bottom of the main screen, from mainRegions: the button bar and its
// buttons (scaled with the screen), the focus-timer area and the saying, and the line that says
// settings were not saved, just above the bar. Checked every frame;
// placed again when the screen size changes or the focus-timer or saying area is shown or hidden.
#include <vector>

#include "engine/Component.hpp"
#include "engine/Geometry.hpp"

namespace grove {

class Label;
class Node;

class BottomPlacer : public Component {
public:
    Node* bar = nullptr;             // the node this sits on, holding the buttons
    std::vector<Node*> buttons;      // left to right
    Node* focus = nullptr;           // AlarmWin
    Node* saying = nullptr;          // AphorismWin
    Label* sayingText = nullptr;
    Node* notice = nullptr;
    Label* noticeText = nullptr;

    void awake() override { check(); }
    void update() override { check(); }

private:
    void check();
    void place(Vec2 screen);
    Vec2 screen_{-1, -1};
    bool focusShown_ = false, sayingShown_ = false;
};

}  // namespace grove
