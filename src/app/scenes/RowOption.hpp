#pragma once
// The option object of a list row: the tap target over the row (less `right` units at its end,
// for a preview button). Selected, the whole row wears the choice mark; otherwise nothing is
// drawn over it.
#include <string>

#include "app/scenes/ChoiceMark.hpp"
#include "app/scenes/Look.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Node.hpp"

namespace grove {

// The panel of a list row, and the corner radius that its mark follows.
inline const Color RowPanel = Color::rgb(255, 255, 255, 12);
inline constexpr float RowRadius = 18;

// Completes an option object whose chosen picture `on` is built: its not-chosen picture after
// it, the chosen one hidden until the option is marked, and the tap.
template <class Switch>
Switch* finishOption(Node* o, Switch* option, Node* on) {
    Node* off = o->createChild("SwitchOffBtn");
    off->fill();
    on->setActive(false);
    option->SwitchOnBtn = on;
    option->SwitchOffBtn = off;
    o->add<Button>()->bind(o, &Switch::SwitchBtnClick);
    return option;
}

template <class Switch>
Switch* rowOption(Node* row, const char* className, float right = 0) {
    Node* o = row->createChild(className);
    o->setAnchors(0, 0, 1, 1);
    o->setOffsets(0, 0, -right, 0);
    auto* option = o->add<Switch>();
    Node* on = o->createChild("SwitchOnBtn");
    on->fill();
    on->setOffsets(0, 0, right, 0);  // around the whole row, the preview button too
    buildChoiceMark(on, RowRadius, RowPanel, BadgeAt::RightEnd, right);
    return finishOption(o, option, on);
}

}  // namespace grove
