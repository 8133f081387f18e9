#include "engine/Runtime.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Host.hpp"

namespace grove {

namespace {
constexpr float DragThreshold = 12.0f;  // pixels before a press becomes a scroll
constexpr double MaxFixedCatchUp = 0.1;  // seconds of fixed ticks run after a long sleep

template <class F>
void eachActive(Node* n, F&& f) {
    if (!n->activeSelf()) return;
    f(n);
    // Index loop: a handler may add children while we walk.
    for (size_t i = 0; i < n->childCount(); ++i) eachActive(n->child(i), f);
}

// Components of shown nodes, in tree order: a snapshot, so handlers may change the tree.
std::vector<Component*> activeComponents(Node* root) {
    std::vector<Component*> out;
    eachActive(root, [&](Node* n) {
        for (auto& c : n->components())
            if (c->enabled()) out.push_back(c.get());
    });
    return out;
}

bool isTarget(const Node* n) {
    if (n->blocksPointer()) return true;
    for (const auto& c : n->components())
        if (c->takesPointer()) return true;
    return false;
}

Node* hit(Node* n, Vec2 p) {
    if (!n->activeSelf()) return nullptr;
    if (n->clipChildren() && !n->containsScreenPoint(p)) return nullptr;
    for (size_t i = n->childCount(); i-- > 0;)
        if (Node* h = hit(n->child(i), p)) return h;
    if (isTarget(n) && n->containsScreenPoint(p)) return n;
    return nullptr;
}

// Whether the node's rectangle, unturned and not cut by a clipping ancestor, holds the screen.
bool holdsScreen(const Node* n, float w, float h) {
    if (std::fabs(std::remainder(n->worldRotation(), 360.0f)) > 0.01f) return false;
    for (const Node* a = n; a; a = a->parent()) {
        if (a != n && !a->clipChildren()) continue;
        const RectF b = a->worldBounds();
        if (b.x >= 0.5f || b.y >= 0.5f || b.x + b.w <= w - 0.5f || b.y + b.h <= h - 0.5f) return false;
    }
    return true;
}

// A node's components, a snapshot: a hook may add components to it.
std::vector<Component*> componentsOf(const Node* n) {
    std::vector<Component*> out;
    for (const auto& c : n->components()) out.push_back(c.get());
    return out;
}

bool keepsDrag(const Node* n) {
    for (const auto& c : n->components())
        if (c->enabled() && c->keepsDrag()) return true;
    return false;
}
}  // namespace

Runtime::Runtime(Services& services, const SceneRegistry& registry) : services_(services), registry_(registry) {}

Runtime::~Runtime() { scene_.reset(); }

bool Runtime::loadScene(const std::string& name) {
    const SceneRegistry::Builder* builder = registry_.get(name);
    if (!builder) {
        if (services_.log) services_.log->error("no scene named '" + name + "'");
        return false;
    }
    pressed_ = scrolling_ = hovered_ = nullptr;
    scroller_ = nullptr;
    hoverQueue_.reset();
    scene_.reset();  // ends the old scene first: its components see onDestroy
    scene_ = std::make_unique<Scene>(name, services_);
    scene_->runtime_ = this;
    scene_->screen_ = {float(width_), float(height_)};
    scene_->time_ = time_;
    scene_->building_ = true;
    try {
        (*builder)(*scene_);
    } catch (const std::exception& e) {
        scene_->reportError("building scene " + name, e.what());
    }
    scene_->building_ = false;
    scene_->nodeActivated(scene_->root());
    startPass();
    scene_->markDirty();
    return true;
}

void Runtime::setScreenSize(int w, int h) {
    width_ = std::max(1, w);
    height_ = std::max(1, h);
    if (scene_) {
        scene_->screen_ = {float(width_), float(height_)};
        scene_->markDirty();
    }
}

void Runtime::pointer(PointerEvent e) { pointerQueue_.push_back(e); }
void Runtime::text(const std::string& utf8) { textQueue_.push_back(utf8); }
void Runtime::key(Key k) { keyQueue_.push_back(k); }
void Runtime::wheel(WheelEvent e) { wheelQueue_.push_back(e); }
void Runtime::hover(std::optional<Vec2> at) { hoverQueue_ = at; }

void Runtime::deliverHover(std::optional<Vec2> at) {
    Node* now = at ? hitTest(*at) : nullptr;
    if (now == hovered_) return;
    if (hovered_) eachOn(hovered_, "hover", [](Component* c) { c->onHover(false); });
    hovered_ = now;
    if (hovered_) eachOn(hovered_, "hover", [](Component* c) { c->onHover(true); });
}

void Runtime::forget(const Node* n) {
    if (pressed_ == n) pressed_ = nullptr;
    if (hovered_ == n) hovered_ = nullptr;
    if (scrolling_ == n) scrolling_ = nullptr, scroller_ = nullptr;
}

// A hook of the components on the pressed node; an exception ends that call only.
template <class F>
void Runtime::eachOn(Node* n, const char* what, F&& f) {
    for (Component* c : componentsOf(n)) {
        try {
            f(c);
        } catch (const std::exception& ex) {
            scene_->reportError(n->name() + " " + what, ex.what());
        }
    }
}

const Node* Runtime::cover() {
    size_t at = 0;
    return scene_ ? coverOn(float(width_), float(height_), at) : nullptr;
}

void Runtime::refreshWalk() {
    Scene& s = *scene_;
    // The walk is made again only when what it visits changed: most frames only move, colour
    // and rewrite what is there.
    if (walked_ != &s || walkedAt_ != s.structure_) {
        walked_ = &s;
        walkedAt_ = s.structure_;
        walk_.clear();
        covers_.clear();
        auto walk = [&](auto& self, Node* n) -> void {
            if (!n->activeSelf()) return;
            if (n->opaqueCover()) covers_.push_back({n, walk_.size()});
            for (auto& c : n->components())
                if (c->enabled()) walk_.push_back({c.get(), false});
            for (size_t i = 0; i < n->childCount(); ++i) self(self, n->child(i));
        };
        walk(walk, s.root());
    }
}

const Node* Runtime::coverOn(float w, float h, size_t& coverAt) {
    refreshWalk();
    // The last shown opaque cover that holds the screen is drawn on top.
    const Node* cover = nullptr;
    for (const auto& [n, at] : covers_)
        if (holdsScreen(n, w, h)) cover = n, coverAt = at;
    return cover;
}

void Runtime::collect(std::vector<Active>& out, bool withCover) {
    refreshWalk();
    out = walk_;
    snapshotOf_ = walked_;
    snapshotAt_ = walkedAt_;
    if (!withCover) return;
    size_t coverAt = 0;  // where the cover's own components begin
    const Node* cover = coverOn(float(width_), float(height_), coverAt);
    if (!cover) return;
    // In tree order, all that comes before the cover lies under it, but for its ancestors.
    std::vector<const Node*>& line = coverLine_;
    line.clear();
    for (const Node* p = cover->parent(); p; p = p->parent()) line.push_back(p);
    for (size_t i = 0; i < coverAt; ++i)
        out[i].covered = std::find(line.begin(), line.end(), out[i].c->node()) == line.end();
}

bool Runtime::stillShown(const Component* c) const {
    // The walk holds only components of shown nodes: while the shape is as it was then, the
    // node need not be asked (nor its memory touched).
    if (snapshotOf_ == scene_.get() && snapshotAt_ == scene_->structure_) return true;
    return c->node()->activeInHierarchy();
}

Node* Runtime::hitTest(Vec2 p) const { return scene_ ? hit(scene_->root(), p) : nullptr; }

void Runtime::deliver(const PointerEvent& e) {
    for (Component* c : activeComponents(scene_->root())) {
        if (!c->hasStarted()) continue;
        try {
            c->onGUI(e);
        } catch (const std::exception& ex) {
            scene_->reportError(c->node()->name() + " onGUI", ex.what());
        }
    }
    switch (e.type) {
    case PointerEvent::Type::Press: {
        pressed_ = hitTest(e.position);
        pressAt_ = lastAt_ = e.position;
        pressCancelled_ = false;
        scrolling_ = nullptr;
        scroller_ = nullptr;
        if (pressed_) eachOn(pressed_, "press", [](Component* c) { c->onPress(); });
        if (pressed_ && keepsDrag(pressed_)) eachOn(pressed_, "hold", [&e](Component* c) { c->onHeldPointer(e); });
        break;
    }
    case PointerEvent::Type::Drag: {
        if (!pressed_) break;
        if (keepsDrag(pressed_)) {  // the press's own drag: no view scrolls under it
            eachOn(pressed_, "hold", [&e](Component* c) { c->onHeldPointer(e); });
            lastAt_ = e.position;
            break;
        }
        if (!scrolling_ && std::fabs(e.position.y - pressAt_.y) > DragThreshold) {
            // The nearest scroll container at or above the pressed node takes the drag.
            for (Node* n = pressed_; n && !scroller_; n = n->parent())
                for (Component* c : componentsOf(n))
                    if (c->startDragScroll()) {
                        scrolling_ = n;
                        scroller_ = c;
                        break;
                    }
            if (scroller_) {
                pressCancelled_ = true;
                eachOn(pressed_, "press", [](Component* c) { c->onPressCancelled(); });
            }
        }
        if (scroller_) scroller_->dragScroll(e.position.y - pressAt_.y);
        lastAt_ = e.position;
        break;
    }
    case PointerEvent::Type::Release: {
        Node* target = pressed_;
        pressed_ = nullptr;
        scrolling_ = nullptr;
        scroller_ = nullptr;
        if (!target) break;
        const bool cancelled = pressCancelled_;
        if (!cancelled && keepsDrag(target)) eachOn(target, "hold", [&e](Component* c) { c->onHeldPointer(e); });
        eachOn(target, "release", [cancelled](Component* c) { c->onRelease(cancelled); });
        if (!cancelled && hitTest(e.position) == target && target->activeInHierarchy())
            eachOn(target, "click", [](Component* c) { c->onTap(); });
        // A tap elsewhere than the focused field takes the focus away.
        if (Node* f = scene_ ? scene_->focus() : nullptr)
            if (f != target) eachOn(f, "blur", [](Component* c) { c->loseFocus(); });
        break;
    }
    }
}

void Runtime::deliver(const WheelEvent& e) {
    for (Node* n = hitTest(e.position); n; n = n->parent())
        for (Component* c : componentsOf(n))
            if (c->enabled() && c->onWheel(e.notches)) return;
}

void Runtime::startPass() {
    // Only a node shown or a component added since the last pass can bring one to start.
    if (!scene_->mayStart_) return;
    scene_->mayStart_ = false;
    // Starting can show further nodes (a refresh shows the chosen face): repeat until none wait.
    for (int round = 0; round < 16; ++round) {
        std::vector<Component*> pending;
        for (Component* c : activeComponents(scene_->root()))
            if (!c->started_) pending.push_back(c);
        if (pending.empty()) return;
        std::stable_sort(pending.begin(), pending.end(), [](Component* a, Component* b) {
            return a->startPriority() < b->startPriority();
        });
        for (Component* c : pending) {
            if (c->started_ || !c->node()->activeInHierarchy()) continue;
            if (!c->woken_) {
                c->woken_ = true;
                try {
                    c->awake();
                } catch (const std::exception& e) {
                    scene_->reportError(c->node()->name() + " awake", e.what());
                }
            }
            c->started_ = true;
            try {
                c->start();
            } catch (const std::exception& e) {
                scene_->reportError(c->node()->name() + " start", e.what());
            }
        }
    }
    scene_->mayStart_ = true;  // still some after all rounds: the next frame goes on
}

void Runtime::collectGarbage() {
    // Taken out before deleting: an onDestroy may send further nodes to the graveyard.
    while (scene_ && !scene_->graveyard_.empty()) {
        auto dead = std::move(scene_->graveyard_);
        scene_->graveyard_.clear();
        dead.clear();
    }
}

void Runtime::frame(double dt) {
    if (!scene_) return;
    dt = std::max(0.0, dt);
    time_ += dt;
    Scene& s = *scene_;
    s.time_ = time_;
    s.deltaTime_ = dt;
    s.frameWithin_ = -1;

    // Events.
    while (!pointerQueue_.empty()) {
        PointerEvent e = pointerQueue_.front();
        pointerQueue_.pop_front();
        deliver(e);
    }
    if (hoverQueue_) deliverHover(*std::exchange(hoverQueue_, std::nullopt));
    while (!wheelQueue_.empty()) {
        WheelEvent e = wheelQueue_.front();
        wheelQueue_.pop_front();
        deliver(e);
    }
    while (!textQueue_.empty()) {
        std::string t = std::move(textQueue_.front());
        textQueue_.pop_front();
        if (Node* f = s.focus()) eachOn(f, "text", [&t](Component* c) { c->onFocusedText(t); });
    }
    while (!keyQueue_.empty()) {
        Key k = keyQueue_.front();
        keyQueue_.pop_front();
        bool taken = false;
        if (k != Key::Quit)  // Escape at a focused input only leaves the input
            if (Node* f = s.focus())
                eachOn(f, "key", [&](Component* c) { taken = c->onFocusedKey(k) || taken; });
        for (Component* c : taken ? std::vector<Component*>{} : activeComponents(s.root())) {
            if (!c->started_ || !c->node()->activeInHierarchy()) continue;
            try {
                if (c->onKey(k)) {
                    taken = true;
                    break;
                }
            } catch (const std::exception& e) {
                s.reportError(c->node()->name() + " onKey", e.what());
                taken = true;
                break;
            }
        }
        if (!taken) unhandledKeys_.push_back(k);
    }

    startPass();

    // Fixed ticks, on their own time line; after a long sleep only a short catch-up runs.
    fixedAccumulator_ = std::min(fixedAccumulator_ + dt, MaxFixedCatchUp + FixedStep);
    if (fixedTime_ < time_ - MaxFixedCatchUp - FixedStep) fixedTime_ = time_ - fixedAccumulator_;
    while (fixedAccumulator_ >= FixedStep - 1e-9) {
        fixedAccumulator_ -= FixedStep;
        fixedTime_ += FixedStep;
        s.time_ = fixedTime_;
        collect(active_, false);
        for (const Active& a : active_) {
            Component* c = a.c;
            if (!c->started_) continue;
            try {
                c->fixedUpdate();
            } catch (const std::exception& e) {
                s.reportError(c->node()->name() + " fixedUpdate", e.what());
            }
        }
    }
    s.time_ = time_;

    // What an opaque window hides rests: first what comes out from under one sees the present.
    collect(active_, true);
    for (const Active& a : active_) {
        Component* c = a.c;
        const bool uncovered = c->covered_ && !a.covered;
        c->covered_ = a.covered;
        if (!uncovered || !c->started_) continue;
        try {
            c->onUncovered();
        } catch (const std::exception& e) {
            s.reportError(c->node()->name() + " onUncovered", e.what());
        }
    }

    // Updates.
    for (const Active& a : active_) {
        Component* c = a.c;
        if (a.covered && c->restsUnderCover()) continue;
        if (!c->started_ || !stillShown(c)) continue;
        try {
            c->update();
        } catch (const std::exception& e) {
            s.reportError(c->node()->name() + " update", e.what());
        }
    }

    // Animations.
    animating_ = false;
    collect(active_, true);  // the updates may have opened or closed a window
    for (const Active& a : active_) {
        Component* c = a.c;
        if (!c->animates() || a.covered || !stillShown(c)) continue;
        try {
            animating_ = c->advanceAnimation(dt) || animating_;
        } catch (const std::exception& e) {
            s.reportError(c->node()->name() + " animation", e.what());
        }
    }
    requested_ = s.frameWithin_;

    collectGarbage();

    if (!s.pendingLoad_.empty()) {
        const std::string next = std::move(s.pendingLoad_);
        s.pendingLoad_.clear();
        loadScene(next);
    }
}

bool Runtime::needsRender() const { return scene_ && scene_->dirty(); }

void Runtime::rendered() {
    if (scene_) scene_->clearDirty();
}

bool Runtime::render(Host& host) {
    host.setTextInput(scene_ && scene_->focus());
    if (!needsRender()) return false;
    redraw(host);
    return true;
}

void Runtime::redraw(Host& host) {
    if (!scene_) return;
    host.setTextInput(scene_->focus() != nullptr);
    const IRect screen = host.screen();
    size_t coverAt = 0;
    const Node* over = coverOn(float(screen.w), float(screen.h), coverAt);
    list_.record(scene_->root(), screen, over);
    host.render(list_);
    host.present();
    scene_->clearDirty();
}

bool Runtime::animating() const { return animating_ || (requested_ >= 0 && requested_ < 1.0); }

double Runtime::idleDelay() const {
    double delay;
    if (animating_) {
        delay = FrameStep;
    } else {
        // Just after the next wall-clock second, when a clock face has something new to show.
        const int ms = services_.clock ? services_.clock->now().millisecond() : 0;
        delay = (1000 - ms) / 1000.0 + 0.002;
    }
    if (requested_ >= 0) delay = std::min(delay, std::max(requested_, FrameStep));
    if (!pointerQueue_.empty() || hoverQueue_ || !wheelQueue_.empty() || !textQueue_.empty() || !keyQueue_.empty()) delay = 0;
    return delay;
}

}  // namespace grove
