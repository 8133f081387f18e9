#pragma once
// What the subsystems below the main-screen controller may ask of it: the main-screen refresh,
// the look's re-apply steps, and the few window steps that other components start. UIManager
// implements it; a component finds it on the object "UIManager" and never reaches further in.
#include <functional>

namespace grove {

class Node;

class MainScreen {
public:
    // The main-screen refresh: faces, look, captions and the style code, in that order.
    virtual void intUI() = 0;

    // The look's re-apply steps, one per setting.
    virtual void SetFonts() = 0;
    virtual void SetFontsColor() = 0;
    virtual void SetBgColor() = 0;
    virtual void SetBgImage() = 0;
    virtual void SetTimeBgColor() = 0;
    virtual void SetTreeImage() = 0;

    // Window steps: the focus period's end and the duration buttons' marks.
    virtual void OpenAlarmResultWin() = 0;
    virtual void IntAlarmTimeSettingWin() = 0;
    // Applies the code typed or pasted into the style window.
    virtual void ReadStyleId() = 0;
    // The most recently opened window still open and not sliding out; nullptr when none.
    virtual Node* topmostWindow() const = 0;
    // A window of a subsystem beyond the twenty, laid among them: opened and closed like them
    // (sliding or at once), above the windows opened before it, closed by Escape with `close`;
    // one `above` every window while shown (a ringing alarm's) is always the topmost.
    virtual void addOwnWindow(Node* win, std::function<void()> close, bool slides, bool above) = 0;
    virtual void openOwnWindow(Node* win) = 0;
    virtual void closeOwnWindow(Node* win) = 0;

protected:
    ~MainScreen() = default;
};

}  // namespace grove
