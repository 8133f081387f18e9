#pragma once
#include <string>

#include "engine/Component.hpp"
#include "engine/Geometry.hpp"

namespace grove {

// A picture (PNG or SVG asset, rasterised at the size it is drawn) or, without a picture, a flat
// colour; optionally with rounded corners and a radial fill (rings that fill clockwise from 12).
class Image : public Component {
public:
    Image() { setDraws(); }
    explicit Image(Color c) : color_(c) { setDraws(); }
    Image(std::string picture, Color tint = {1, 1, 1, 1}) : picture_(std::move(picture)), color_(tint) { setDraws(); }

    Color color() const { return color_; }
    void setColor(Color c);
    // Asset path relative to the resource folder, e.g. "pictures/oak.svg"; empty for a flat colour.
    const std::string& picture() const { return picture_; }
    void setPicture(const std::string& p);
    float cornerRadius() const { return cornerRadius_; }  // pixels, flat colours only
    void setCornerRadius(float r);
    bool radialFill() const { return radialFill_; }
    void setRadialFill(bool on);
    float fillAmount() const { return fillAmount_; }  // 0..1, used when radialFill is on
    void setFillAmount(float f);
    bool preserveAspect() const { return preserveAspect_; }  // fit inside, centred
    void setPreserveAspect(bool p);
    bool cover() const { return cover_; }  // fill the rectangle keeping the aspect, cropped
    void setCover(bool c);

    std::unique_ptr<Component> clone(const CloneMap&) const override;
    void describe(DisplayList& out) const override;

private:
    std::string picture_;
    Color color_{1, 1, 1, 1};
    float cornerRadius_ = 0;
    bool radialFill_ = false;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
    bool cover_ = false;
};

}  // namespace grove
