/*
 * Finds the cell above an option object and turns its name into an index, throwing when either is
 * unusable.
 */
#include "options/OptionCell.hpp"

#include <stdexcept>
#include <string>

#include "engine/Node.hpp"

namespace grove {

Node* optionCell(const Node* option) {
    Node* c = option ? option->parent() : nullptr;
    if (!c) throw std::runtime_error("an option object has no option cell above it");
    return c;
}

int optionCellIndex(const Node* option) {
    const std::string& name = optionCell(option)->name();
    const size_t sign = !name.empty() && name[0] == '-' ? 1 : 0;
    // Nine digits at most keep stoi within a 32-bit int. A leading minus is accepted, so "-1"
    // passes while "-" fails.
    bool plain = name.size() > sign && name.size() - sign <= 9;
    for (size_t i = sign; plain && i < name.size(); ++i) plain = name[i] >= '0' && name[i] <= '9';
    if (!plain) throw std::runtime_error("option cell \"" + name + "\" is not named by a number");
    return std::stoi(name);
}

}  // namespace grove
