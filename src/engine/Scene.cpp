/*
 * Owns the node tree of one scene and records what its handlers ask for, which Runtime then acts
 * on. Requests for a frame or another scene are merely stored: Runtime::frame reads the first
 * after the animations and loads the second as its last step, so a running handler finishes in the
 * old tree. Exceptions from awake, onMessage and onDestroy are caught per call and logged, so one
 * failing component does not stop the rest.
 */
#include "engine/Scene.hpp"

#include <algorithm>
#include <functional>

#include "engine/Runtime.hpp"

namespace grove {

Scene::Scene(std::string name, Services& services)
    : name_(std::move(name)), services_(&services), root_(std::make_unique<Node>("Screen")) {
    root_->setSceneRecursive(this);
}

Scene::~Scene() {
    // End the woken components while the tree is still whole, so an onDestroy may still look
    // other objects up; the nodes are deleted afterwards and see no second onDestroy.
    std::function<void(Node*)> end = [&](Node* n) {
        for (size_t i = 0; i < n->components_.size(); ++i) {
            Component* c = n->components_[i].get();
            if (!c->woken_) continue;
            // Cleared before the call, so an onDestroy that throws still counts as done.
            c->woken_ = false;
            try {
                c->onDestroy();
            } catch (const std::exception& e) {
                reportError(n->name() + " onDestroy", e.what());
            }
        }
        for (size_t i = 0; i < n->childCount(); ++i) end(n->child(i));
    };
    end(root_.get());
    // Removed nodes not yet collected get their onDestroy too; by index, since a hook may add to
    // the list.
    for (size_t i = 0; i < graveyard_.size(); ++i) end(graveyard_[i].get());
    root_.reset();
    graveyard_.clear();
}

Node* Scene::find(std::string_view name) const {
    if (root_->name() == name) {
        ++Node::lookups_;
        return root_.get();
    }
    return root_->find(name);
}

Node* Scene::findPath(std::string_view path) const {
    const size_t slash = path.find('/');
    Node* first = find(path.substr(0, slash));
    if (!first || slash == std::string_view::npos) return first;
    // Each further segment is searched among the descendants of the previous match.
    Node* cur = first;
    // "Menu/List/Row" finds Menu first, then List below it, then Row; a trailing slash leaves
    // nothing to search and returns the last match.
    std::string_view rest = path.substr(slash + 1);
    while (cur && !rest.empty()) {
        const size_t s = rest.find('/');
        const std::string_view segment = rest.substr(0, s);
        Node* next = cur->find(segment);
        // A child made on demand: a list row out of view is made (and scrolled to) when named.
        for (size_t i = 0; !next && i < cur->components().size(); ++i) next = cur->components()[i]->childOnDemand(segment);
        cur = next;
        rest = s == std::string_view::npos ? std::string_view{} : rest.substr(s + 1);
    }
    return cur;
}

// True means a node with components was found, even if their handlers ignored the message or
// threw.
bool Scene::sendMessage(std::string_view objectName, const std::string& message) {
    Node* n = find(objectName);
    if (!n || n->components().empty()) return false;
    for (auto& c : n->components()) {
        try {
            c->onMessage(message);
        } catch (const std::exception& e) {
            reportError(std::string(objectName) + " " + message, e.what());
        }
    }
    return true;
}

void Scene::load(const std::string& sceneName) { pendingLoad_ = sceneName; }

void Scene::requestFrame(double seconds) {
    if (seconds < 0) seconds = 0;
    // Negative means no request yet, hence the clamp above. The soonest wins: 0.5, 0.2, then 3
    // leaves 0.2.
    if (frameWithin_ < 0 || seconds < frameWithin_) frameWithin_ = seconds;
}

void Scene::setFocus(Node* n) {
    if (focus_ == n) return;
    focus_ = n;
    markDirty();
}

void Scene::reportError(const std::string& where, const std::string& what) {
    if (services_->log) services_->log->error(where + ": " + what);
}

static void wake(Node* n, std::vector<Component*>& woken) {
    if (!n->activeSelf()) return;
    for (auto& c : n->components())
        if (!c->hasWoken()) woken.push_back(c.get());
    for (size_t i = 0; i < n->childCount(); ++i) wake(n->child(i), woken);
}

void Scene::nodeActivated(Node* n) {
    mayStart_ = true;
    // During building nothing wakes; loadScene calls this on the root afterwards, so awake sees
    // the finished tree.
    if (building_) return;
    std::vector<Component*> list;
    wake(n, list);
    for (Component* c : list) {
        // An earlier awake may have shown nodes, re-entered here and woken this one already.
        if (c->woken_) continue;
        c->woken_ = true;
        try {
            c->awake();
        } catch (const std::exception& e) {
            reportError(c->node()->name() + " awake", e.what());
        }
    }
}

// Takes ownership; deletion waits for the end of the frame, so component snapshots stay valid.
void Scene::graveyard(std::unique_ptr<Node> n) { graveyard_.push_back(std::move(n)); }

void Scene::forgetNode(const Node* n) {
    if (focus_ == n) focus_ = nullptr;
    if (runtime_) runtime_->forget(n);
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : builders_) out.push_back(k);
    return out;
}

}  // namespace grove
