#pragma once
// The row template of the focus record: the icon of the tree that grew, the day and times, the
// minutes. Rows are copies of the template made after it was filled; they carry no component.
#include <vector>

#include "engine/Component.hpp"

namespace grove {

class Image;
class Label;

class TreeRecord : public Component {
public:
    std::vector<Image*> TreeIcon;  // one per tree id
    Label* TimeBetween = nullptr;
    Label* Dec = nullptr;
};

}  // namespace grove
