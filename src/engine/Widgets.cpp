// Label, Image and Button. The property setters mark the scene for redrawing only when a value
// really changes, so a component that rewrites the same text every frame costs no drawing; what
// Label and Image draw they describe as one display list item each.
#include <algorithm>

#include "engine/Button.hpp"
#include "engine/DisplayList.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/TextFlow.hpp"
#include "platform/Services.hpp"

namespace grove {

namespace {
// A component without a node still takes the value; there is just nothing to mark.
template <class T>
void assign(Component& c, T& field, const T& value) {
    if (field == value) return;
    field = value;
    if (c.node()) c.node()->markDirty();
}
}  // namespace

void Label::setText(const std::string& text) { assign(*this, text_, text); }
void Label::setFont(const std::string& font) {
    // The cached extent was measured in the old font. This has to come before assign, which
    // overwrites font_ and would hide the change. setText needs no such reset, because the fit
    // depends on the samples and not on the text shown.
    if (font != font_) fitExtent_.reset();
    assign(*this, font_, font);
}
void Label::setFontSize(float px) { assign(*this, fontSize_, px); }
void Label::setHeightFraction(float f) { assign(*this, heightFraction_, f); }
void Label::setColor(Color c) { assign(*this, color_, c); }
void Label::setWrap(bool w) { assign(*this, wrap_, w); }
void Label::setEllipsis(bool e) { assign(*this, ellipsis_, e); }

// Returns a reference into text_ or into the cached shortened_, so it holds only until the label
// next changes or is shortened again.
const std::string& Label::shownText() const {
    // Only a single unwrapped line is shortened, and it needs the node's width to be cut to.
    if (!ellipsis_ || wrap_ || text_.empty() || text_.find('\n') != std::string::npos || !node()) return text_;
    TextMetrics* metrics = node()->scene() ? node()->scene()->services().metrics : nullptr;
    if (!metrics) return text_;
    const float px = effectiveFontSize(), width = node()->size().x;
    const Shortened* s = shortened_ ? &*shortened_ : nullptr;
    // The cache carries everything the result depends on, so the setters need not clear it: a new
    // text, font, size or width is noticed here at the next call. Anything else that comes to
    // affect the result has to join this comparison.
    if (!s || s->text != text_ || s->font != font_ || s->px != px || s->width != width) {
        auto advance = [&](std::string_view piece) {
            const std::optional<TextInk> ink = metrics->measure(font_, std::string(piece), px);
            // A piece that cannot be measured counts as having no width.
            return ink ? ink->advance : 0.0f;
        };
        shortened_ = Shortened{text_, font_, ellipsized(text_, width, advance), px, width};
    }
    return shortened_->shown;
}
void Label::setAlign(HAlign h, VAlign v) {
    assign(*this, hAlign_, h);
    assign(*this, vAlign_, v);
}

void Label::setFit(std::vector<std::string> samples, float widthFraction, float heightFraction) {
    fitExtent_.reset();
    // Compared before the move below, which takes the contents of `samples` away.
    const bool same = samples == fitSamples_ && widthFraction == fitWidth_ && heightFraction == fitHeight_;
    fitSamples_ = std::move(samples);
    fitWidth_ = widthFraction;
    fitHeight_ = heightFraction;
    if (!same && node()) node()->markDirty();
}

namespace {
constexpr float FitReferencePx = 200;  // size the samples are measured at; ink scales with it
}

// Gives half the width and height that the samples' ink needs per pixel of font size, kept until
// setFont or setFit clears it. The largest value over all samples is used, so the font size does
// not jump as the text changes from one sample to another.
const Label::FitExtent& Label::fitExtent() const {
    if (fitExtent_) return *fitExtent_;
    FitExtent e;
    TextMetrics* metrics = node() && node()->scene() ? node()->scene()->services().metrics : nullptr;
    if (metrics) {
        for (const std::string& s : fitSamples_) {
            const std::optional<TextInk> ink = metrics->measure(font_, s, FitReferencePx);
            // Samples that cannot be measured or leave no ink, such as a space, are passed over.
            if (!ink || ink->right <= ink->left) continue;
            // Extents are taken from the middle of the advance and of the capital height, and the
            // farther side counts. With advance 100, left 10 and right 96 the sides are 40 and 46,
            // so halfWidth is 46, or 0.23 per pixel. With capHeight 140, top -142 and bottom 2,
            // both vertical sides are 72, or 0.36 per pixel.
            const float mid = ink->advance / 2, digitsMiddle = -ink->capHeight / 2;
            e.halfWidth = std::max({e.halfWidth, mid - ink->left, ink->right - mid});
            e.halfHeight = std::max({e.halfHeight, digitsMiddle - ink->top, ink->bottom - digitsMiddle});
            e.measured = true;
        }
        e.halfWidth /= FitReferencePx;
        e.halfHeight /= FitReferencePx;
    }
    if (!e.measured) {
        // The estimate goes by the longest sample in bytes: "00:00" gives 5 * 0.3 = 1.5, a line
        // three font sizes wide. Starting from 1 keeps the width above zero when the samples are
        // empty strings.
        size_t chars = 1;
        for (const std::string& s : fitSamples_) chars = std::max(chars, s.size());
        e.halfWidth = 0.3f * float(chars);
        e.halfHeight = 0.36f;
    }
    fitExtent_ = e;
    return *fitExtent_;
}

// Fit samples win over a height fraction, and that over the fixed size. Both derived sizes are at
// least 1 px, even in an empty box.
float Label::effectiveFontSize() const {
    if (!fitSamples_.empty() && node()) {
        const FitExtent& e = fitExtent();
        const Vec2 s = node()->size();
        // The tighter direction decides. A 300 by 100 box with both fractions 1, halfWidth 1.5 and
        // halfHeight 0.36 allows 100 px by width and about 139 by height, so the size is 100. A
        // zero extent falls back to the box height instead of dividing by zero.
        const float byWidth = e.halfWidth > 0 ? s.x * fitWidth_ / (2 * e.halfWidth) : s.y;
        const float byHeight = e.halfHeight > 0 ? s.y * fitHeight_ / (2 * e.halfHeight) : s.y;
        return std::max(1.0f, std::min(byWidth, byHeight));
    }
    if (heightFraction_ > 0 && node()) return std::max(1.0f, node()->size().y * heightFraction_);
    return fontSize_;
}

std::optional<TextInk> Label::measure() const {
    TextMetrics* metrics = node() && node()->scene() ? node()->scene()->services().metrics : nullptr;
    if (!metrics) return std::nullopt;
    // Measures the whole text, even where shownText() would give a shortened one.
    return metrics->measure(font_, text_, effectiveFontSize());
}

std::unique_ptr<Component> Label::clone(const CloneMap&) const { return std::make_unique<Label>(*this); }

void Image::setColor(Color c) { assign(*this, color_, c); }
void Image::setPicture(const std::string& p) { assign(*this, picture_, p); }
void Image::setCornerRadius(float r) { assign(*this, cornerRadius_, r); }
void Image::setRadialFill(bool on) { assign(*this, radialFill_, on); }
// Clamped before the comparison, so setting 1.2 on a full image changes nothing and marks nothing.
void Image::setFillAmount(float f) { assign(*this, fillAmount_, std::clamp(f, 0.0f, 1.0f)); }
void Image::setPreserveAspect(bool p) { assign(*this, preserveAspect_, p); }
void Image::setCover(bool c) { assign(*this, cover_, c); }

std::unique_ptr<Component> Image::clone(const CloneMap&) const { return std::make_unique<Image>(*this); }

// Bindings add up in order; binding the same handler twice runs it twice per click.
void Button::bind(Node* target, Handler fn) { bindings_.push_back({target, std::move(fn)}); }

void Button::click() {
    if (!interactable_) return;
    // A copy: a handler may rebind or destroy this button.
    auto bindings = bindings_;
    // Copied along with the bindings, so the loop touches no member of a button that a handler may
    // have destroyed, and every handler of one click gets the same argument.
    const int arg = argument_;
    for (auto& b : bindings)
        if (b.target) b.fn(*b.target, arg);
}

void Button::setPressed(bool p) { assign(*this, pressed_, p); }
void Button::setInteractable(bool on) { assign(*this, interactable_, on); }  // the veil goes with it
void Button::onHover(bool on) { assign(*this, hovered_, on); }

void Button::describe(DisplayList& out) const {
    if (!interactable_ || (!pressed_ && !hovered_)) return;
    DisplayItem& i = out.add(*this, Primitive::Rect);
    i.color = pressed_ ? PressedVeil : HoverVeil;
    const Image* shape = node() ? node()->get<Image>() : nullptr;
    const Vec2 s = node() ? node()->size() : Vec2{};
    // Without an Image to follow, the corners are 0.15 of the shorter side: a 200 by 60 button
    // gets a radius of 9.
    i.cornerRadius = shape ? shape->cornerRadius() : std::min(s.x, s.y) * 0.15f;
}

std::unique_ptr<Component> Button::clone(const CloneMap& map) const {
    auto b = std::make_unique<Button>();
    b->argument_ = argument_;
    b->interactable_ = interactable_;
    // Targets go through the clone map, so it decides which node the copy's handler acts on. The
    // pressed and hovered states are not carried over.
    for (auto& binding : bindings_) b->bindings_.push_back({map.node(binding.target), binding.fn});
    return b;
}

void Label::describe(DisplayList& out) const {
    if (text_.empty() || color_.a <= 0) return;
    DisplayItem& i = out.add(*this, Primitive::Text);
    i.text = shownText();
    i.font = font_;
    i.fontSize = effectiveFontSize();
    i.color = color_;
    i.hAlign = hAlign_;
    i.vAlign = vAlign_;
    i.wrap = wrap_;
}

void Image::describe(DisplayList& out) const {
    if (color_.a <= 0 || (radialFill_ && fillAmount_ <= 0)) return;
    // A full radial fill is drawn like an ordinary image: amount 1 with a picture gives a Picture
    // item, amount 0.4 a RadialFill item.
    const bool partial = radialFill_ && fillAmount_ < 1;
    DisplayItem& i = out.add(*this, partial ? Primitive::RadialFill : picture_.empty() ? Primitive::Rect : Primitive::Picture);
    i.color = color_;
    i.picture = picture_;
    i.cornerRadius = cornerRadius_;
    i.fillAmount = partial ? fillAmount_ : 1;
    i.preserveAspect = preserveAspect_;
    i.cover = cover_;
}

}  // namespace grove
