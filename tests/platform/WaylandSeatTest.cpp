// When the host asks a Wayland compositor for its seat first: only where SDL would pick Wayland.
#include <gtest/gtest.h>

#include "platform/sdl/WaylandSeat.hpp"

namespace grove {
namespace {

TEST(WaylandSeat, AskedOnlyWhereSdlWouldStartOnWayland) {
    struct Case {
        const char *driver, *display;
        bool wayland;
    };
    const Case cases[] = {
        {"wayland", ":0", true},       {"wayland,x11", ":0", true}, {"x11,wayland", nullptr, false},
        {"x11", nullptr, false},       {"offscreen", nullptr, false}, {"waylandx", nullptr, false},
        {nullptr, nullptr, true},      {"", "", true},              {nullptr, ":1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wayland::wouldBeChosen(c.driver, c.display), c.wayland)
            << (c.driver ? c.driver : "(unset)") << " " << (c.display ? c.display : "(unset)");
}

}  // namespace
}  // namespace grove
