#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/DisplayList.hpp"
#include "engine/Geometry.hpp"
#include "platform/TextMetrics.hpp"

namespace grove {


// UTF-8 text drawn in its node's rectangle. The font is a fontconfig name such as
// "Inter:style=Bold"; empty means the caption font, which also covers Chinese. A glyph missing
// from the font is drawn from the caption font.
//
// A single line is placed as the renderer draws it: its box centred (or aligned) across the
// node, and the middle of the digits' height on the node's middle.
class Label : public Component {
public:
    Label() { setDraws(); }
    explicit Label(std::string text) : text_(std::move(text)) { setDraws(); }

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::string& font() const { return font_; }
    void setFont(const std::string& font);
    // Size in pixels; when heightFraction > 0 the size follows the node: that fraction of its height.
    float fontSize() const { return fontSize_; }
    void setFontSize(float px);
    float heightFraction() const { return heightFraction_; }
    void setHeightFraction(float f);
    // Fitting: the size becomes the largest at which the ink of every sample, placed as above
    // with centred alignment, stays within widthFraction x heightFraction of the node about its
    // middle. The ink is measured in the label's font by the platform's text metrics; without
    // them a digit's usual proportions stand in. An empty list ends fitting.
    void setFit(std::vector<std::string> samples, float widthFraction, float heightFraction);
    const std::vector<std::string>& fitSamples() const { return fitSamples_; }
    // Width and height, per pixel of font size, of the room the fitted samples' ink needs about
    // the placement's middle: a layout can shape the box to the font.
    Vec2 fitInkPerPx() const {
        const FitExtent& e = fitExtent();
        return {2 * e.halfWidth, 2 * e.halfHeight};
    }
    // Pixel size the renderer uses, after the height or fit rule.
    float effectiveFontSize() const;
    // The current text's ink at the effective size; nullopt without text metrics or a font.
    std::optional<TextInk> measure() const;
    Color color() const { return color_; }
    void setColor(Color c);
    HAlign hAlign() const { return hAlign_; }
    VAlign vAlign() const { return vAlign_; }
    void setAlign(HAlign h, VAlign v);
    bool wrap() const { return wrap_; }
    void setWrap(bool w);
    // A single line too wide for the node ends with "…" at the node's right edge rather than
    // being cut off mid-letter (measured by the platform's text metrics; without them it is
    // drawn whole).
    bool ellipsis() const { return ellipsis_; }
    void setEllipsis(bool e);
    // The text as drawn: the text, or its start and "…" when ellipsis is on and it does not fit.
    const std::string& shownText() const;

    std::unique_ptr<Component> clone(const CloneMap&) const override;
    void describe(DisplayList& out) const override;

private:
    std::string text_, font_;
    float fontSize_ = 32, heightFraction_ = 0;
    Color color_{1, 1, 1, 1};
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Middle;
    bool wrap_ = false;
    bool ellipsis_ = false;
    // The last shortening, kept while the text, font, size and width stay.
    struct Shortened {
        std::string text, font, shown;
        float px = 0, width = 0;
    };
    mutable std::optional<Shortened> shortened_;
    std::vector<std::string> fitSamples_;
    float fitWidth_ = 0, fitHeight_ = 0;
    // Half extents of the samples' ink about the placement's middle, per pixel of font size, in
    // the label's font: made again after a new font or new samples (setFont, setFit drop it).
    struct FitExtent {
        float halfWidth = 0, halfHeight = 0;
        bool measured = false;  // by the text metrics, not estimated
    };
    mutable std::optional<FitExtent> fitExtent_;
    const FitExtent& fitExtent() const;
};

}  // namespace grove
