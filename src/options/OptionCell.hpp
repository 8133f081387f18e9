#pragma once
// The option cell: the scene object directly above an option object (or a preview button),
// named by the option's index in plain decimal digits: "0", "1", ...
namespace grove {

class Node;

Node* optionCell(const Node* option);
// The cell's name as an integer; an error unless it is plain decimal digits.
int optionCellIndex(const Node* option);

}  // namespace grove
