#pragma once
// The option object of a list row: the tap target over the row (less `right` units at its end,
// for a preview button), with its selected and not-selected radio marks at its right end.
#include <string>

#include "app/scenes/Look.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Node.hpp"

namespace grove {

template <class Switch>
Switch* radioOption(Node* row, const char* className, float right = 0) {
    Node* o = row->createChild(className);
    o->setAnchors(0, 0, 1, 1);
    o->setOffsets(0, 0, -right, 0);
    auto* option = o->add<Switch>();
    Node* on = o->createChild("SwitchOnBtn");
    on->setAnchors(1, 0.5f, 1, 0.5f);
    on->setOffsets(-92, -26, -40, 26);
    on->add<Image>(std::string("icons/radio_on.svg"), look::Amber)->setPreserveAspect(true);
    Node* off = o->createChild("SwitchOffBtn");
    off->setAnchors(1, 0.5f, 1, 0.5f);
    off->setOffsets(-92, -26, -40, 26);
    off->add<Image>(std::string("icons/radio_off.svg"), look::InkDim)->setPreserveAspect(true);
    on->setActive(false);
    option->SwitchOnBtn = on;
    option->SwitchOffBtn = off;
    o->add<Button>()->bind(o, &Switch::SwitchBtnClick);
    return option;
}

}  // namespace grove
