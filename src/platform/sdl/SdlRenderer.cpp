#include "platform/sdl/SdlRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Hash.hpp"

namespace grove {

namespace {

constexpr size_t MaxDamageRects = 8;

IRect grow(const IRect& r, int by) { return r.empty() ? r : IRect{r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

bool isText(const DisplayItem& d) { return d.kind == Primitive::Text; }
bool partial(const DisplayItem& d) { return d.kind == Primitive::RadialFill && d.fillAmount < 1; }
// Text of one opaque colour: under a shade it can be drawn as its coverage in the shaded colour,
// within two steps of 255 of the blend, rarely more than one (translucent text rounds once more).
bool inkable(const DisplayItem& d) { return isText(d) && d.color.a >= 1; }

// An opaque colour under a translucent one `top`, as the blend leaves it, in 8-bit steps.
Color shaded(Color top, Color below) {
    const int a = int(std::lround(std::clamp(top.a, 0.0f, 1.0f) * 255));
    auto mix = [a](float t, float b) {
        const int s = (int(std::lround(std::clamp(t, 0.0f, 1.0f) * 255)) * a + 127) / 255;
        return float(s + (int(std::lround(std::clamp(b, 0.0f, 1.0f) * 255)) * (255 - a) + 127) / 255) / 255.0f;
    };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 1};
}

uint64_t rgbOf(Color c) {
    auto ch = [](float v) { return uint64_t(std::lround(v * 255)) & 0xFFFF; };
    return ch(c.r) << 32 | ch(c.g) << 16 | ch(c.b);
}

}  // namespace

SdlRenderer::SdlRenderer(Log& log, TextResources& resources, FontLibrary& fonts)
    : log_(log), pixmaps_(log, resources, fonts) {}

SdlRenderer::~SdlRenderer() = default;

bool SdlRenderer::setTarget(SDL_Surface* surface) {
    // Pixmaps are made anew for the new size, but the latest pictures stay as stand-ins: a
    // resized window keeps its background until the new size is made.
    pixmaps_.retarget();
    canvas_.reset();
    full_ = true;
    previous_.clear();
    backdrop_.reset();
    backdropKeys_.clear();
    backdropArea_.reset();
    steady_ = 0;
    steadyFor_ = 0;
    if (surface) canvas_ = std::make_unique<SdlCanvas>(surface);
    if (!canvas_ || !canvas_->ok()) {
        log_.error(std::string("no canvas for the window: ") + (surface ? SDL_GetError() : "no surface"));
        canvas_.reset();
        screen_ = {};
        return false;
    }
    screen_ = {0, 0, surface->w, surface->h};
    pixmaps_.setScreenSize(surface->w, surface->h);
    return true;
}

const std::vector<IRect>& SdlRenderer::draw(const DisplayList& list, bool full) {
    damage_.clear();
    if (!canvas_) return damage_;
    full = full || full_;
    full_ = false;

    items_.clear();
    claimed_.assign(previous_.size(), 0);
    EarlierList earlier(previous_.size(), [this](size_t i) { return previous_[i].drawn.id; }, room_.index);
    for (const DisplayItem& d : list) {
        const long long was = earlier.find(d.id);
        Item* old = was < 0 || claimed_[size_t(was)] ? nullptr : &previous_[size_t(was)];
        if (old) claimed_[size_t(was)] = 1;
        items_.emplace_back();
        Item& item = items_.back();
        item.item = &d;
        item.drawn.id = d.id;
        item.drawn.look = d.look;
        if (old && (old->drawn.look ^ old->shades) == d.look) {
            // Nothing about it changed: the same bounds, parts, opaque areas and pixmap, taken
            // over from last frame's record (whose damage needs only its drawn node). What the
            // folds give it is worked out anew for this frame.
            item.drawn = old->drawn;
            item.placed = std::move(old->placed);
            item.pixmapKey = old->pixmapKey;
            std::copy(std::begin(old->opaque), std::end(old->opaque), item.opaque);
            std::copy(std::begin(old->flat), std::end(old->flat), item.flat);
            item.flatOpaque = old->flatOpaque;
            item.veil = old->veil;
            item.drawn.look = d.look;
        } else {
            measure(item, old);
        }
        if (item.drawn.bounds.empty()) items_.pop_back();
    }
    linkFolds();

    if (full) {
        damage_.push_back(screen_);
    } else {
        before_.clear();
        after_.clear();
        for (const Item& i : previous_) before_.push_back(&i.drawn);
        for (const Item& i : items_) after_.push_back(&i.drawn);
        damageBetween(before_, after_, damage_, room_);
        for (IRect& r : damage_) r = intersect(r, screen_);
    }
    // One pass over the damage as a region: exactly what changed, and what two rectangles
    // share drawn once. The window is given a few rectangles that cover it.
    area_.clear();
    for (const IRect& r : damage_) area_.unite(r);
    itemsDrawn_ = 0;
    if (full) {
        backdropKeys_.clear();
        steadyFor_ = 0;
        paint(area_);
    } else if (useBackdrop(area_)) {
        paint(area_, backdropKeys_.size(), SIZE_MAX, backdrop_.get());
    } else {
        paint(area_);
    }
    mergeRects(damage_, MaxDamageRects, room_);
    for (const IRect& r : damage_) canvas_->present(r);

    std::swap(previous_, items_);
    for (Item& i : previous_) i.item = nullptr;  // the list is made anew next frame
    return damage_;
}

size_t SdlRenderer::steadyStart() const {
    size_t n = 0;
    while (n < items_.size() && n < previous_.size() && items_[n].drawn.id == previous_[n].drawn.id &&
           items_[n].drawn.look == previous_[n].drawn.look)
        ++n;
    return n;
}

bool SdlRenderer::useBackdrop(const Region& area) {
    const size_t steady = steadyStart();
    steadyFor_ = steady == steady_ ? steadyFor_ + 1 : 0;
    steady_ = steady;
    // Still what it holds?
    const size_t held = backdropKeys_.size();
    bool valid = held > 0 && held <= items_.size();
    for (size_t i = 0; valid && i < held; ++i)
        valid = items_[i].drawn.id == backdropKeys_[i].first && items_[i].drawn.look == backdropKeys_[i].second;
    if (!valid) backdropKeys_.clear();
    // Made anew when more items have stayed as they are for a while.
    if (steady > 0 && steadyFor_ >= SteadyFrames && steady > backdropKeys_.size()) {
        if (!backdrop_) backdrop_ = SdlCanvas::bufferLike(*canvas_);
        if (!backdrop_) return false;
        backdropKeys_.clear();
        for (size_t i = 0; i < steady; ++i) backdropKeys_.emplace_back(items_[i].drawn.id, items_[i].drawn.look);
        if (backdropArea_)
            backdropArea_->clear();
        else
            backdropArea_ = std::make_unique<Region>();
    }
    if (backdropKeys_.empty()) return false;
    // A shade folded into an item the backdrop holds is drawn with that item, in one colour:
    // where the damage meets one, the frame is drawn without the backdrop.
    for (size_t k = backdropKeys_.size(); k < items_.size(); ++k)
        if (items_[k].under >= 0 && size_t(items_[k].under) < backdropKeys_.size() &&
            area.overlaps(items_[k].drawn.bounds))
            return false;
    // Where the damage goes beyond what it holds, the items are drawn into it first.
    Region& missing = missing_;
    missing.clear();
    missing.unite(area);
    missing.subtract(*backdropArea_);
    if (!missing.empty()) {
        std::swap(canvas_, backdrop_);
        const size_t before = itemsDrawn_;
        paint(missing, 0, backdropKeys_.size());
        itemsDrawn_ = before;
        std::swap(canvas_, backdrop_);
        backdropArea_->unite(missing);
    }
    return true;
}

void SdlRenderer::measure(Item& item, const Item* old) {
    const DisplayItem& d = *item.item;
    const Pose pose = poseOf(d.world);
    item.drawn.bounds = item.opaque[0] = item.opaque[1] = item.flat[0] = item.flat[1] = {};
    item.flatOpaque = item.veil = false;
    item.placed.reset();
    item.pixmapKey = 0;
    if (!pose.visible) return;
    const RectF whole{0, 0, d.size.x, d.size.y};
    IRect box;
    if (isText(d)) {
        item.placed = text(d, old, item.pixmapKey);
        if (const auto& t = item.placed) box = copyBox(*t->pixmap, t->local, d.world);
    } else {
        const bool solid = d.color.a >= 1 && !partial(d) && !pose.rotated;
        if (d.picture.empty()) {
            box = screenBox(whole, d.world);
            if (!partial(d) && !pose.rotated) {
                if (d.cornerRadius <= 0) {
                    item.flat[0] = box;
                } else {
                    if (PixmapPtr disc = cornerDisc(d, pose, old, item.pixmapKey)) item.placed = Placed{std::move(disc), {}};
                    // The flat cross between the corners.
                    const Rounded r = roundedLayout(d, pose);
                    item.flat[0] = {r.box.x, r.box.y + r.ch, r.box.w, r.box.h - 2 * r.ch};
                    item.flat[1] = {r.box.x + r.cw, r.box.y, r.box.w - 2 * r.cw, r.box.h};
                }
                const int a = int(std::lround(d.color.a * 255));
                item.veil = a > 0 && a < 255;
                item.flatOpaque = solid;
                if (solid) item.opaque[0] = item.flat[0], item.opaque[1] = item.flat[1];
            }
        } else if (const auto& p = item.placed = picture(d, old, item.pixmapKey)) {
            // Drawn from a stand-in: its look differs from the finished picture's, so the frame
            // after the picture is ready draws it again.
            if (p->standIn) item.drawn.look ^= 0x9e3779b97f4a7c15ull;
            const IRect drawn = copyBox(*p->pixmap, p->local, d.world);
            box = d.kind == Primitive::RadialFill ? screenBox(p->local, d.world) : drawn;
            if (d.cover) box = intersect(box, screenBox(whole, d.world));
            if (solid) item.opaque[0] = intersect(opaqueBox(*p->pixmap, p->local, d.world), box);
        }
    }
    item.drawn.bounds = intersect(grow(box, pose.rotated ? 2 : 1), d.clip);
    for (IRect& o : item.opaque) o = intersect(o, d.clip);
    for (IRect& o : item.flat) o = intersect(o, d.clip);

    // A turned picture or text (a clock hand): strips along it are its damage, far less than
    // the bounding box of a long diagonal.
    item.drawn.partCount = 0;
    const bool strippable = pose.rotated && (isText(d) || (d.kind == Primitive::Picture && !d.cover));
    IRect strips[DrawnNode::MaxParts];
    if (const auto& only = item.placed;
        strippable && only && copyStrips(*only->pixmap, only->local, d.world, strips, DrawnNode::MaxParts)) {
        for (const IRect& r : strips) {
            const IRect part = intersect(grow(r, 2), item.drawn.bounds);
            if (!part.empty()) item.drawn.parts[item.drawn.partCount++] = part;
        }
    }
}

void SdlRenderer::linkFolds() {
    for (size_t k = 0; k < items_.size(); ++k) {
        Item& veil = items_[k];
        if (!veil.veil) continue;
        size_t j = k;
        while (j-- > 0) {
            const Item& o = items_[j];
            if (o.flatOpaque && (overlaps(o.opaque[0], veil.drawn.bounds) || overlaps(o.opaque[1], veil.drawn.bounds)))
                break;
        }
        if (j >= k) continue;
        veil.under = int(j);
        // Which pair it lies between: either changing moves the pixels drawn in the shaded colour.
        const uint64_t mark = ((uint64_t(reinterpret_cast<uintptr_t>(veil.drawn.id)) * 0x9e3779b97f4a7c15ull) ^
                               (uint64_t(reinterpret_cast<uintptr_t>(items_[j].drawn.id)) * 0xc2b2ae3d27d4eb4full)) | 1;
        for (size_t b = j + 1; b < k; ++b) {
            Item& t = items_[b];
            if (inkable(*t.item) && overlaps(t.drawn.bounds, veil.drawn.bounds)) t.shades ^= mark;
        }
    }
    for (Item& i : items_) i.drawn.look ^= i.shades;
}

namespace {
// What of `r` the opaque areas of items from the k-th on leave showing.
template <class Hole>
void uncover(Region& r, const std::vector<Hole>& holes, size_t from) {
    for (const Hole& h : holes) {
        if (h.k < from || !overlaps(h.area, r.extents())) continue;
        r.subtract(h.area);
        if (r.empty()) return;
    }
}
}  // namespace

void SdlRenderer::paint(const Region& area, size_t from, size_t to, const SdlCanvas* backdrop) {
    if (area.empty()) return;
    const IRect extents = area.extents();
    std::vector<const Item*>& meeting = meeting_;
    std::vector<Hole>& holes = holes_;
    std::vector<int>& at = at_;  // an item's place among those meeting the area
    meeting.clear();
    holes.clear();
    at.assign(items_.size(), -1);
    for (const Item& item : items_) {
        const size_t index = size_t(&item - items_.data());
        if (index < from || index >= to || !area.overlaps(item.drawn.bounds)) continue;
        at[size_t(&item - items_.data())] = int(meeting.size());
        for (const IRect& o : item.opaque)
            if (overlaps(o, extents)) holes.push_back({meeting.size(), o});
        meeting.push_back(&item);
    }

    // Black, or the backdrop, where nothing opaque will be drawn.
    {
        Region& bare = visible_;
        bare.set(extents);
        bare.intersect(area);
        uncover(bare, holes, 0);
        if (!bare.empty()) {
            canvas_->setClip(bare);
            if (backdrop)
                canvas_->copyFrom(*backdrop, extents);
            else
                canvas_->clear(extents);
        }
    }
    // Folds (SdlRenderer.hpp): a shade over its panel filled at once in the shaded colour.
    std::vector<Fold>& folds = folds_;
    folds.clear();
    foldTexts_.clear();
    std::vector<int>& foldOf = foldOf_;  // per veil, its fold
    foldOf.assign(meeting.size(), -1);
    for (size_t k = 0; k < meeting.size(); ++k) {
        const Item& veil = *meeting[k];
        if (veil.under < 0 || at[size_t(veil.under)] < 0) continue;
        const size_t j = size_t(at[size_t(veil.under)]);
        const Item& under = *meeting[j];
        if (foldRegions_.size() <= folds.size()) foldRegions_.push_back(std::make_unique<Region>());
        Region& where = *foldRegions_[folds.size()];
        where.set(under.opaque[0]);
        where.unite(under.opaque[1]);
        Region& flat = scratch_;
        flat.set(veil.flat[0]);
        flat.unite(veil.flat[1]);
        where.intersect(flat);
        where.intersect(area);
        where.intersect(intersect(veil.item->clip, veil.drawn.bounds));
        // Text between them stays in: it is drawn in the colour the shade would leave on it.
        const size_t textsFrom = foldTexts_.size();
        for (size_t b = j + 1; b < k && !where.empty(); ++b) {
            if (inkable(*meeting[b]->item))
                foldTexts_.push_back(b);
            else
                where.subtract(meeting[b]->drawn.bounds);
        }
        if (!where.empty()) uncover(where, holes, k + 1);
        if (where.empty()) {
            foldTexts_.resize(textsFrom);
            continue;
        }
        foldOf[k] = int(folds.size());
        folds.push_back({j, &where, veil.item->color, shaded(veil.item->color, under.item->color), textsFrom,
                         foldTexts_.size(), false});
    }

    for (size_t k = 0; k < meeting.size(); ++k) {
        const Item& item = *meeting[k];
        const DisplayItem& d = *item.item;
        Region& visible = visible_;
        visible.set(intersect(d.clip, item.drawn.bounds));
        visible.intersect(area);
        uncover(visible, holes, k + 1);
        if (foldOf[k] >= 0) visible.subtract(*folds[size_t(foldOf[k])].where);
        for (const Fold& f : folds)
            if (f.into == k) visible.subtract(*f.where);
        for (Fold& f : folds) {
            if (f.into != k) continue;
            // A fold with one text (a card's digits): the panel's colour and the text over it
            // written at once where the text lies, each pixel once. Nothing else draws there
            // before the shade: the items between are texts of the fold, or were left out of it.
            const Item* only = f.textsTo - f.textsFrom == 1 ? meeting[foldTexts_[f.textsFrom]] : nullptr;
            if (only && only->placed) {
                Region& part = scratch_;
                part.set(intersect(only->item->clip, only->drawn.bounds));
                part.intersect(*f.where);
                Region& rest = foldRest_;
                rest.clear();
                rest.unite(*f.where);
                rest.subtract(part);
                if (!rest.empty()) {
                    canvas_->setClip(rest);
                    canvas_->fillScreen(rest.extents(), f.color);
                }
                if (!part.empty()) {
                    canvas_->setClip(part);
                    canvas_->copyInkOver(*only->placed->pixmap, only->placed->local, only->item->world,
                                         shaded(f.top, only->item->color), f.color);
                }
                f.inked = true;
                continue;
            }
            canvas_->setClip(*f.where);
            canvas_->fillScreen(f.where->extents(), f.color);
        }
        if (visible.empty()) continue;
        ++itemsDrawn_;
        if (!isText(d)) {
            drawShape(item, visible);
        } else if (const auto& t = item.placed) {
            for (const Fold& f : folds) {
                if (std::find(foldTexts_.begin() + long(f.textsFrom), foldTexts_.begin() + long(f.textsTo), k) ==
                        foldTexts_.begin() + long(f.textsTo) ||
                    !f.where->overlaps(visible.extents()))
                    continue;
                if (f.inked) {  // drawn with the fold's fill
                    visible.subtract(*f.where);
                    continue;
                }
                Region& inked = scratch_;
                inked.clear();
                inked.unite(visible);
                inked.intersect(*f.where);
                visible.subtract(*f.where);
                if (inked.empty()) continue;
                canvas_->setClip(inked);
                canvas_->copyInk(*t->pixmap, t->local, d.world, shaded(f.top, d.color));
            }
            if (visible.empty()) continue;
            canvas_->setClip(visible);
            canvas_->copy(*t->pixmap, t->local, d.world, d.color.a);
        }
    }
}

SdlRenderer::Rounded SdlRenderer::roundedLayout(const DisplayItem& d, const Pose& pose) {
    const float radius = std::min(d.cornerRadius, std::min(d.size.x, d.size.y) / 2);
    Rounded r;
    r.box = screenBox({0, 0, d.size.x, d.size.y}, d.world);
    r.cw = std::max(0, std::min(int(std::lround(radius * pose.sx)), r.box.w / 2));
    r.ch = std::max(0, std::min(int(std::lround(radius * pose.sy)), r.box.h / 2));
    return r;
}

void SdlRenderer::drawShape(const Item& item, Region& visible) {
    const DisplayItem& d = *item.item;
    const Pose pose = poseOf(d.world);
    if (!pose.visible) return;
    const RectF whole{0, 0, d.size.x, d.size.y};
    const float alpha = d.color.a;
    if (!d.picture.empty()) {
        const auto& p = item.placed;
        if (!p) return;
        // A covering picture is cropped to the node's rectangle.
        if (d.cover) visible.intersect(screenBox(whole, d.world));
        canvas_->setClip(visible);
        if (partial(d))
            canvas_->fan(p->pixmap.get(), p->local, d.world, {1, 1, 1, alpha}, d.fillAmount);
        else
            canvas_->copy(*p->pixmap, p->local, d.world, alpha);
        return;
    }
    canvas_->setClip(visible);
    drawFlat(item, pose);
}

PixmapPtr SdlRenderer::cornerDisc(const DisplayItem& d, const Pose& pose, const Item* old, uint64_t& key) {
    const float radius = std::min(d.cornerRadius, std::min(d.size.x, d.size.y) / 2);
    const Rounded layout = roundedLayout(d, pose);
    if (radius <= 0 || layout.cw <= 0 || layout.ch <= 0) return nullptr;
    const int px = std::max(1, int(std::lround(radius * std::max(pose.sx, pose.sy))));
    // A shade fading over a still card keeps its disc: only its alpha changed.
    key = Hasher().add(px).add(layout.cw).add(layout.ch).add(rgbOf(d.color)).h | 1;
    if (old && old->placed && old->pixmapKey == key) return old->placed->pixmap;
    return pixmaps_.disc(px, d.color, layout.cw, layout.ch);
}

void SdlRenderer::drawFlat(const Item& item, const Pose& pose) {
    const DisplayItem& d = *item.item;
    const RectF whole{0, 0, d.size.x, d.size.y};
    const float alpha = d.color.a;
    const float radius = std::min(d.cornerRadius, std::min(d.size.x, d.size.y) / 2);
    const float k = std::max(pose.sx, pose.sy);
    if (partial(d)) {
        if (radius <= 0) {
            canvas_->fan(nullptr, whole, d.world, d.color, d.fillAmount);
        } else if (auto t = pixmaps_.roundedRect(int(std::lround(d.size.x * k)), int(std::lround(d.size.y * k)),
                                                 radius * k, d.color)) {
            canvas_->fan(t.get(), whole, d.world, {1, 1, 1, alpha}, d.fillAmount);
        }
        return;
    }
    if (radius <= 0) {
        canvas_->fill(whole, d.world, d.color);
        return;
    }
    if (pose.rotated) {
        if (auto t = pixmaps_.roundedRect(int(std::lround(d.size.x * k)), int(std::lround(d.size.y * k)), radius * k,
                                          d.color))
            canvas_->copy(*t, whole, d.world, alpha);
        return;
    }
    // Unrotated: four corners from one disc, the rest flat. A card that folds (its height
    // changing every frame) rasterises nothing: its squeezed discs are resampled once a size.
    const Rounded layout = roundedLayout(d, pose);
    const IRect o = layout.box;
    const int cw = layout.cw, ch = layout.ch;
    const PixmapPtr disc = item.placed ? item.placed->pixmap : nullptr;  // found when measured
    if (!disc) {
        canvas_->fillScreen(o, d.color);
        return;
    }
    // Quarters of the disc as made for these corners (squeezed when the card folds), 1:1.
    const int qw = disc->w() / 2, qh = disc->h() / 2;
    canvas_->copyScreen(*disc, {0, 0, qw, qh}, {o.x, o.y, cw, ch}, alpha);
    canvas_->copyScreen(*disc, {qw, 0, qw, qh}, {o.right() - cw, o.y, cw, ch}, alpha);
    canvas_->copyScreen(*disc, {0, qh, qw, qh}, {o.x, o.bottom() - ch, cw, ch}, alpha);
    canvas_->copyScreen(*disc, {qw, qh, qw, qh}, {o.right() - cw, o.bottom() - ch, cw, ch}, alpha);
    const IRect flat[3] = {{o.x + cw, o.y, o.w - 2 * cw, ch},
                           {o.x, o.y + ch, o.w, o.h - 2 * ch},
                           {o.x + cw, o.bottom() - ch, o.w - 2 * cw, ch}};
    canvas_->fillScreen(flat, 3, d.color);
}

std::optional<SdlRenderer::Placed> SdlRenderer::text(const DisplayItem& d, const Item* old, uint64_t& key) {
    const Pose pose = poseOf(d.world);
    const float size = d.fontSize;
    if (!pose.visible || !(size > 0)) return std::nullopt;
    // Rasterised at the drawn pixel size. The larger scale picks it, so a card folding along
    // one axis keeps one pixmap for the whole fold.
    const int px = std::clamp(int(std::lround(size * std::max(pose.sx, pose.sy))), 1, PixmapLibrary::MaxFontPx);
    const float unit = px / size;  // pixmap pixels per unit of the node's own space
    const int wrap = d.wrap ? std::max(1, int(std::lround(d.size.x * unit))) : 0;
    // What picks the pixmap from the library (never 0: 0 means none).
    const uint64_t k = Hasher().add(d.text).add(d.font).add(px).add(wrap).add(d.hAlign).add(rgbOf(d.color)).h | 1;
    key = k;
    PixmapPtr t = old && old->placed && old->pixmapKey == k ? old->placed->pixmap : pixmaps_.text(d, px, wrap);
    if (!t) return std::nullopt;

    const float w = t->w() / unit, h = t->h() / unit;
    const float x = d.hAlign == HAlign::Left ? 0 : d.hAlign == HAlign::Right ? d.size.x - w : (d.size.x - w) / 2;
    float y;
    if (d.vAlign == VAlign::Top)
        y = 0;
    else if (d.vAlign == VAlign::Bottom)
        y = d.size.y - h;
    else if (wrap > 0 || d.text.find('\n') != std::string::npos)
        y = (d.size.y - h) / 2;
    else  // one line: the digits' middle on the rectangle's middle
        y = d.size.y / 2 - (t->baseline - t->capHeight / 2.0f) / unit;
    return Placed{t, {x, y, w, h}};
}

std::optional<SdlRenderer::Placed> SdlRenderer::picture(const DisplayItem& d, const Item* old, uint64_t& key) {
    const Pose pose = poseOf(d.world);
    if (!pose.visible || d.size.x <= 0 || d.size.y <= 0) return std::nullopt;
    const bool fit = d.preserveAspect && !d.cover;
    const float k = std::max(pose.sx, pose.sy);
    const int w = std::clamp(int(std::lround(d.size.x * k)), 1, PixmapLibrary::MaxPicturePx);
    const int h = std::clamp(int(std::lround(d.size.y * k)), 1, PixmapLibrary::MaxPicturePx);
    bool standIn = false;
    const uint64_t id = Hasher().add(d.picture).add(w).add(h).add(fit).add(rgbOf(d.color)).h | 1;
    PixmapPtr t;
    if (old && old->placed && !old->placed->standIn && old->pixmapKey == id)
        t = old->placed->pixmap;
    else
        t = pixmaps_.picture(d.picture, w, h, fit, d.color, &standIn);
    key = id;
    if (!t) return std::nullopt;
    RectF local{0, 0, d.size.x, d.size.y};
    if ((fit || d.cover) && t->w() > 0 && t->h() > 0) {
        const float sx = d.size.x / t->w(), sy = d.size.y / t->h();
        const float scale = d.cover ? std::max(sx, sy) : std::min(sx, sy);
        local = {(d.size.x - t->w() * scale) / 2, (d.size.y - t->h() * scale) / 2, t->w() * scale, t->h() * scale};
    }
    return Placed{t, local, standIn};
}

}  // namespace grove
