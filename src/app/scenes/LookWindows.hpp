#pragma once
namespace grove {

class Node;
class WindowLayout;

// The content of the look windows: swatch grids for the three colours, picture thumbnails,
// font names in their own fonts and a picture of each clock face, every option in a cell named
// by its index with its caption ("Text") and its selected mark.
void buildBgColorWindow(WindowLayout& layout, Node* uiManagerNode);
void buildFontColorWindow(WindowLayout& layout, Node* uiManagerNode);
void buildTimeBgColorWindow(WindowLayout& layout, Node* uiManagerNode);
void buildBgImageWindow(WindowLayout& layout, Node* uiManagerNode);
void buildFontWindow(WindowLayout& layout, Node* uiManagerNode);
void buildClockStyleWindow(WindowLayout& layout, Node* uiManagerNode);

// The saying under the clock: its label and the component that draws it (the main screen's
// bottom layout places it).
void buildAphorismArea(Node* aphorismWin);

}  // namespace grove
