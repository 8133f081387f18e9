#pragma once
// Runs a scene: events, fixed ticks, start pass, updates, animations, and tells the host when a
// redraw is due and how long it may sleep. The loop (window, script driver, tests) calls frame()
// with the elapsed time and then render(host), which draws only when something changed.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/DisplayList.hpp"
#include "engine/Input.hpp"
#include "engine/Scene.hpp"

namespace grove {

class Host;

class Runtime {
public:
    static constexpr double FixedStep = 1.0 / 50.0;
    static constexpr double FrameStep = 1.0 / 60.0;

    Runtime(Services& services, const SceneRegistry& registry);
    ~Runtime();

    // Ends the current scene (if any) and builds the named one now; false when unknown.
    bool loadScene(const std::string& name);
    Scene* scene() const { return scene_.get(); }
    void setScreenSize(int w, int h);

    // Input, queued and delivered at the start of the next frame.
    void pointer(PointerEvent e);
    void text(const std::string& utf8);
    void key(Key k);
    // Scrolls the scroll view under the point (hit tested like a press): the innermost one that
    // can still move that way, so a list at its end hands the wheel on to the view around it.
    void wheel(WheelEvent e);
    // A desktop pointer moved with no button down (nullopt: it left the window). The pointer
    // target under it hears onHover, and the one it left hears the end of it.
    void hover(std::optional<Vec2> at);
    // Keys that neither the focused input nor any component took during the last frames, for
    // the host (Escape leaves full screen, Quit closes the window). Cleared by the call.
    std::deque<Key> takeUnhandledKeys() { return std::exchange(unhandledKeys_, {}); }

    // One frame of dt seconds.
    void frame(double dt);

    // Whether the last frame changed anything visible.
    bool needsRender() const;
    void rendered();
    // When the last frames changed anything visible: redraw(host). True when a frame was drawn.
    // Keeps the host's text input in step with the focus either way.
    bool render(Host& host);
    // Records the scene's display list (once, for this frame) and hands it to the host to draw
    // and present, whatever changed: a screenshot, a host that has not drawn yet.
    void redraw(Host& host);
    // How long the host may sleep before the next frame: a frame step while something animates
    // or a component asked for frames, otherwise until just after the next wall-clock second.
    double idleDelay() const;
    // True while clips play or frames are requested (no sleeping until the next second).
    bool animating() const;

    // Hit test: the topmost shown pointer target (a node with a component that takes the
    // pointer, or a blocking node) under the point, or nullptr.
    Node* hitTest(Vec2 p) const;

    double time() const { return time_; }

    // The topmost shown opaque cover (Node::setOpaqueCover) whose rectangle, unturned and not
    // cut by a clipping parent, holds the whole screen; nullptr when none. What is drawn before
    // it is not drawn at all, its animations do not advance, and the components there that
    // rest under a cover get no update; when the cover goes, they see onUncovered first.
    const Node* cover();

private:
    struct Active {
        Component* c;
        bool covered;  // drawn before the cover, so unseen
    };
    // The enabled components of the scene's shown nodes in tree order into `out`, each marked
    // (when `withCover`) whether it lies under the cover (see cover()): a snapshot, so handlers
    // may change the tree; `out` keeps its room from frame to frame.
    void collect(std::vector<Active>& out, bool withCover);
    // The walk of the shown tree that collect and the cover read, made again only when the
    // tree's shape changed; and the cover on a screen of w x h, with where its components begin.
    void refreshWalk();
    // Whether a component of the last collect's snapshot still lies in the shown tree: a
    // handler earlier in the same pass may have hidden or removed it.
    bool stillShown(const Component* c) const;
    const Node* coverOn(float w, float h, size_t& coverAt);
    void deliver(const PointerEvent& e);
    void deliver(const WheelEvent& e);
    void startPass();
    void collectGarbage();
    friend class Scene;
    void forget(const Node* n);
    template <class F>
    void eachOn(Node* n, const char* what, F&& f);
    Scene* ensureScene() const;

    Services& services_;
    const SceneRegistry& registry_;
    std::unique_ptr<Scene> scene_;
    DisplayList list_;  // the frame's, kept so its slots are reused from frame to frame
    std::vector<Active> active_;  // the frame's snapshots, kept for their room
    // collect's walk as last made, for the scene and its structure count then; the shown opaque
    // covers with where their components begin in it; the cover's ancestors.
    std::vector<Active> walk_;
    std::vector<std::pair<const Node*, size_t>> covers_;
    const Scene* walked_ = nullptr;
    unsigned long walkedAt_ = 0;
    std::vector<const Node*> coverLine_;
    // The scene and its structure count when the last snapshot was taken (collect).
    const Scene* snapshotOf_ = nullptr;
    unsigned long snapshotAt_ = 0;
    std::deque<PointerEvent> pointerQueue_;
    std::deque<WheelEvent> wheelQueue_;
    std::deque<std::string> textQueue_;
    std::deque<Key> keyQueue_;
    std::deque<Key> unhandledKeys_;
    int width_ = 1280, height_ = 720;
    double time_ = 0, fixedAccumulator_ = 0, fixedTime_ = 0;
    bool animating_ = false;
    double requested_ = -1;
    // Pointer gesture state.
    Node* pressed_ = nullptr;
    Node* scrolling_ = nullptr;      // the scroll container's node, while a drag scrolls it
    Component* scroller_ = nullptr;  // ...and the component that took the drag
    Vec2 pressAt_{0, 0}, lastAt_{0, 0};
    bool pressCancelled_ = false;
    Node* hovered_ = nullptr;
    std::optional<std::optional<Vec2>> hoverQueue_;  // the latest hover, until the next frame
    void deliverHover(std::optional<Vec2> at);
};

}  // namespace grove
