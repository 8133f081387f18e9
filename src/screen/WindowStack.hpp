#pragma once
// The windows of the main screen: the table of the twenty and the windows of the subsystems
// beyond them, opening and closing them (with the slide behind the mask, or at once), the order
// they were opened in, Escape, and the check whether any is open. The windows themselves are UIManager's layout fields; the stack reads
// them through the table and closes through UIManager's close operations, which may do more
// than hide their window.
#include <array>
#include <functional>
#include <vector>

#include "engine/Geometry.hpp"

namespace grove {

class Node;
class UIManager;

// One row of the table of windows: the object's name (also the field's), the field that holds it,
// the operation that closes it (its close control and Escape; nullptr when only its own buttons
// may, as the privacy notice, which is left by accepting or quitting), whether it slides in and
// out (else it appears and goes at once), and its title.
struct WindowInfo {
    const char* name;
    Node* UIManager::*field;
    void (UIManager::*close)();
    bool slides;
    const char* title;
    // The field's name where the window's object is named otherwise: the open and close
    // buttons are named after the operations, which are named after the field.
    const char* fieldName = nullptr;
};

class WindowStack {
public:
    explicit WindowStack(UIManager& ui) : ui_(ui) {}
    WindowStack(const WindowStack&) = delete;
    WindowStack& operator=(const WindowStack&) = delete;

    // The one slide of the screen; UIManager shows these fields under the same names.
    struct Slide {
        bool _isLerping = false;
        Vec2 _startPosition{0, 0};
        Vec2 _endPosition{0, 0};
        double _timeStartedLerping = 0;  // engine time, double: the app runs for months
        float timeTakenDuringLerp = 0.5f;
        Node* MovingWin = nullptr;
        bool _isCloseWin = false;  // the running slide hides its window at the end
    } slide;

    // The twenty windows, in the order of the open-window check.
    static constexpr size_t Count = 20;
    static const std::array<WindowInfo, Count>& table();
    std::array<Node*, Count> windows() const;
    // The row of a window, or nullptr when it is not one of the table's.
    const WindowInfo* infoOf(const Node* win) const;

    // Opens or closes a window as its row says.
    void open(Node* UIManager::*field);
    void close(Node* UIManager::*field);
    void slideIn(Node* win);
    void slideOut(Node* win);
    // One step of the running slide, at the fixed tick.
    void step();
    bool anyOpen() const;
    // The most recently opened window that is still open and not sliding out; nullptr when none.
    Node* topmost() const;
    // Closes the topmost window, or holds the key while a window moves; false when the key is
    // not the stack's (no window, or one that only its own buttons close).
    bool escape();

    // Windows of the subsystems beyond the twenty: opened, closed, stacked and given Escape as
    // the twenty are, though they are no rows of the table. `close` is what their close control
    // and Escape do. One that lies `above` every other window while shown (a ringing alarm's) is
    // the topmost, takes Escape at once even while another window slides, and counts in the
    // open-window check; the others do not (they only open over one of the twenty).
    void addWindow(Node* win, std::function<void()> close, bool slides, bool above);
    void openWindow(Node* win);
    void closeWindow(Node* win);

private:
    struct OwnWindow {
        Node* win;
        std::function<void()> close;
        bool slides;
        bool above;
    };
    std::vector<OwnWindow> own_;
    const OwnWindow* ownOf(const Node* win) const;

    UIManager& ui_;
    std::vector<Node*> openOrder_;  // windows in the order they were last opened
    int pendingEscapes_ = 0;       // Escapes that came during a slide, run when it ends

    Node& mask() const;
    void opened(Node* win);
    bool closeTopmost();
};

}  // namespace grove
