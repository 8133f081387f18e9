#pragma once
#include <string>

#include "engine/Component.hpp"
#include "engine/Geometry.hpp"

namespace grove {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// UTF-8 text drawn in its node's rectangle. The font is a fontconfig name such as
// "Inter:style=Bold"; empty means the caption font, which also covers Chinese. A glyph missing
// from the font is drawn from the caption font.
class Label : public Component {
public:
    Label() = default;
    explicit Label(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::string& font() const { return font_; }
    void setFont(const std::string& font);
    // Size in pixels; when heightFraction > 0 the size follows the node: that fraction of its height.
    float fontSize() const { return fontSize_; }
    void setFontSize(float px);
    float heightFraction() const { return heightFraction_; }
    void setHeightFraction(float f);
    // Pixel size the renderer uses, after the height rule.
    float effectiveFontSize() const;
    Color color() const { return color_; }
    void setColor(Color c);
    HAlign hAlign() const { return hAlign_; }
    VAlign vAlign() const { return vAlign_; }
    void setAlign(HAlign h, VAlign v);
    bool wrap() const { return wrap_; }
    void setWrap(bool w);

    std::unique_ptr<Component> clone(const CloneMap&) const override;

private:
    std::string text_, font_;
    float fontSize_ = 32, heightFraction_ = 0;
    Color color_{1, 1, 1, 1};
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Middle;
    bool wrap_ = false;
};

}  // namespace grove
