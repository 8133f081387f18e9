#pragma once
// What a backend gives the runtime: a screen to draw frames on and the input of whoever looks
// at it. The SDL window and the recording screen of tests both implement it; the runtime records
// a frame's display list once (Runtime::render) and hands it here, so a host never walks the
// scene itself.
//
// A frame, as the loop drives it:
//   pollEvents   input into the runtime's queues (or waitEvents: sleep first, at most so long);
//   ...          the runtime's frame;
//   keysLeftOver the keys nothing in the scene took, for the host's own use;
//   render       the frame's list: draw what changed, return the screen areas drawn;
//   present      show those areas.
#include <vector>

#include "engine/DisplayList.hpp"
#include "engine/Geometry.hpp"

namespace grove {

class Runtime;

class Host {
public:
    virtual ~Host() = default;

    // The drawable size in pixels (0 x 0 when there is nothing to draw on).
    virtual int width() const = 0;
    virtual int height() const = 0;
    IRect screen() const { return {0, 0, width(), height()}; }

    // Hands pending input to the runtime (a new size through Runtime::setScreenSize). False once
    // the host was asked to close, or when it has nothing to run on.
    virtual bool pollEvents(Runtime& rt) = 0;
    // Sleeps until input arrives or `seconds` pass, then pollEvents.
    virtual bool waitEvents(Runtime& rt, double seconds) = 0;
    // After a frame, the keys that no window or field took (Runtime::takeUnhandledKeys); false
    // when one of them asks the app to end.
    virtual bool keysLeftOver(Runtime& rt) = 0;
    // Typed text is wanted while a field has the focus.
    virtual void setTextInput(bool on) = 0;

    // Draws the frame's list (the whole screen when the host needs it: the first frame, a new
    // size) and returns the screen areas that changed since the list before, empty when none.
    virtual const std::vector<IRect>& render(const DisplayList& list) = 0;
    // Shows the areas the last render drew.
    virtual void present() = 0;
};

}  // namespace grove
