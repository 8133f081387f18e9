/*
 * Stands in for a screen by keeping the two latest display lists and comparing them for damage.
 * Each render flips between two slots, so the former list survives as the one to compare with. The
 * screen size reaches the runtime on the first poll only.
 */
#include "platform/headless/RecordingHost.hpp"

#include "engine/Runtime.hpp"

namespace grove {

namespace {
std::vector<DrawnNode> drawn(const DisplayList& list) {
    std::vector<DrawnNode> out;
    out.reserve(list.size());
    for (const DisplayItem& d : list) {
        DrawnNode n;
        n.id = d.id;
        n.look = d.look;
        n.bounds = d.screenBounds();
        // Nodes with an empty box cover nothing on screen, so they take no part in the damage.
        if (!n.bounds.empty()) out.push_back(n);
    }
    return out;
}
}  // namespace

bool RecordingHost::pollEvents(Runtime& rt) {
    if (!sizeReported_) {
        rt.setScreenSize(screen_.w, screen_.h);
        sizeReported_ = true;
    }
    return true;
}

bool RecordingHost::keysLeftOver(Runtime& rt) {
    bool quit = false;
    // The whole batch is read, so Quit is found wherever it stands among the keys; false tells the
    // caller to end.
    for (Key k : rt.takeUnhandledKeys()) quit = quit || k == Key::Quit;
    return !quit;
}

const std::vector<IRect>& RecordingHost::render(const DisplayList& list) {
    const int previous = current_;
    current_ ^= 1;
    lists_[current_] = list;
    if (first_) {
        damage_ = {screen_};
        first_ = false;
    } else {
        damage_ = damageBetween(drawn(lists_[previous]), drawn(lists_[current_]));
        // Boxes may lie partly or wholly off screen; clipping can leave empty ones, which the next
        // step removes.
        for (IRect& r : damage_) r = intersect(r, screen_);
        std::erase_if(damage_, [](const IRect& r) { return r.empty(); });
    }
    return damage_;
}

const DisplayItem* RecordingHost::itemOf(const Component& c) const {
    for (const DisplayItem& d : list())
        if (d.id == &c) return &d;
    return nullptr;
}

std::vector<std::string> RecordingHost::texts() const {
    std::vector<std::string> out;
    for (const DisplayItem& d : list())
        if (d.kind == Primitive::Text) out.push_back(d.text);
    return out;
}

}  // namespace grove
