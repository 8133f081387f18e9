#pragma once
// Keeps the parts of the main screen that stand straight on the background readable over every
// look: the date lines, the saying, the focus time and the button bar's icons. Each one's colour
// is chosen from what is behind it (the background colour, the luminance of the part of the
// picture under it, a card it sits on): its own scene colour while that stands at least 3:1,
// otherwise a light or a dark ink, whichever stands out more. The focus time is drawn dimmed
// (but still readable) while no focus period runs, since its text then only tells the last time
// shown. Checked every frame; it recolours only when the look, the layout or the timer changed.
#include <vector>

#include "engine/Component.hpp"
#include "engine/Geometry.hpp"

namespace grove {

class BgImage;
class Image;
class Label;
class ModelManager;
class Node;

class Legibility : public Component {
public:
    static constexpr float MinContrast = 3;
    static constexpr float IdleAlpha = 0.45f;  // how far the idle focus time fades, at most

    // Set with the layout.
    Image* background = nullptr;          // BgWin's image
    BgImage* pictures = nullptr;          // the background pictures
    std::vector<Node*> cardFaces;         // faces whose timeManager cards text may sit on
    std::vector<Label*> texts;            // date lines, saying
    Label* focusTime = nullptr;           // the main screen's focus time
    struct Icon {
        Image* disc;   // the button's round backing
        Image* glyph;  // the icon drawn on it
    };
    std::vector<Icon> icons;

    void start() override;
    void update() override;

    // The relative luminance of what is seen behind the screen rectangle `r`: the background
    // colour, or the mean of the shown picture's cells under it (as the picture covers the
    // screen), with any card of a shown face under its middle laid over it.
    float luminanceBehind(const RectF& r) const;
    // The colour to draw `want` in over a backdrop of luminance `behind`.
    static Color readable(Color want, float behind);
    // `c` faded towards `behind` as far as IdleAlpha of its alpha, but no further than stays readable.
    static Color dimmed(Color c, float behind);
    // The contrast of `c` drawn with its alpha over a backdrop of luminance `behind`.
    static float contrastOver(Color c, float behind);

    bool idle() const;

private:
    struct Entry {
        Label* label = nullptr;
        Image* image = nullptr;
        Color own;  // the scene's colour
    };
    void apply();
    ModelManager* model_ = nullptr;
    std::vector<Entry> text_;
    Color focusOwn_, discOwn_, glyphOwn_;
    std::vector<float> key_, scratch_;  // what the last colouring was made for; the next check
};

}  // namespace grove
