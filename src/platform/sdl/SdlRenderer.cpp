#include "platform/sdl/SdlRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"

namespace grove {

namespace {

constexpr size_t MaxDamageRects = 8;

// FNV-1a over the values that decide a node's pixels.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
    void add(const std::string& s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
    void add(const Color& c) {
        add(c.r);
        add(c.g);
        add(c.b);
        add(c.a);
    }
};

IRect grow(const IRect& r, int by) { return r.empty() ? r : IRect{r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

}  // namespace

SdlRenderer::SdlRenderer(Log& log, TextResources& resources, FontLibrary& fonts)
    : log_(log), pixmaps_(log, resources, fonts) {}

SdlRenderer::~SdlRenderer() {
    // Textures belong to the renderer: they go first.
    pixmaps_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

bool SdlRenderer::setTarget(SDL_Surface* surface) {
    // Pixmaps are made anew for the new size, but the latest pictures stay as stand-ins: a
    // resized window keeps its background until the new size is made.
    pixmaps_.retarget();
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    full_ = true;
    if (!renderer_) {
        log_.error(std::string("no software renderer for the window: ") + (surface ? SDL_GetError() : "no surface"));
        screen_ = {};
        return false;
    }
    canvas_ = std::make_unique<SdlCanvas>(renderer_, surface);
    screen_ = {0, 0, surface->w, surface->h};
    pixmaps_.setScreenSize(surface->w, surface->h);
    return true;
}

std::vector<IRect> SdlRenderer::draw(const Scene& scene, bool full) {
    if (!canvas_) return {};
    if (&scene != lastScene_) full = true;
    lastScene_ = &scene;
    full = full || full_;
    full_ = false;

    items_.clear();
    const Node* root = scene.root();
    if (root && root->activeSelf()) collect(root, root->worldTransform(), root->size(), screen_);

    std::vector<IRect> damage;
    if (full) {
        damage.push_back(screen_);
    } else {
        std::vector<DrawnNode> before, after;
        before.reserve(previous_.size());
        after.reserve(items_.size());
        for (const Item& i : previous_) before.push_back(i.drawn);
        for (const Item& i : items_) after.push_back(i.drawn);
        damage = damageBetween(before, after);
        for (IRect& r : damage) r = intersect(r, screen_);
    }
    damage = mergeRects(std::move(damage), MaxDamageRects);
    for (const IRect& area : damage) paint(area);
    SDL_RenderFlush(renderer_);

    std::swap(previous_, items_);
    previousIndex_.clear();
    for (size_t i = 0; i < previous_.size(); ++i) previousIndex_[previous_[i].drawn.id] = i;
    return damage;
}

void SdlRenderer::collect(const Node* n, const Affine& world, Vec2 size, const IRect& clip) {
    if (clip.empty()) return;
    const Image* image = n->get<Image>();
    const Label* label = n->get<Label>();
    if (image && (image->color().a <= 0 || (image->radialFill() && image->fillAmount() <= 0))) image = nullptr;
    if (label && (label->text().empty() || label->color().a <= 0)) label = nullptr;
    if (image || label) {
        Item item;
        item.image = image;
        item.label = label;
        item.world = world;
        item.size = size;
        item.clip = clip;
        Hasher h;
        h.add(world);
        h.add(size);
        h.add(clip);
        if (image) {
            h.add(image->picture());
            h.add(image->color());
            h.add(image->cornerRadius());
            h.add(image->radialFill());
            h.add(image->fillAmount());
            h.add(image->preserveAspect());
            h.add(image->cover());
        }
        h.add(label != nullptr);
        if (label) {
            h.add(label->text());
            h.add(label->font());
            h.add(label->effectiveFontSize());
            h.add(label->color());
            h.add(label->hAlign());
            h.add(label->vAlign());
            h.add(label->wrap());
        }
        item.drawn.id = n;
        item.drawn.look = h.h;
        auto was = previousIndex_.find(n);
        if (was != previousIndex_.end() && previous_[was->second].drawn.look == item.drawn.look) {
            // Nothing about it changed: the same bounds, parts and opaque areas.
            const Item& old = previous_[was->second];
            item.drawn = old.drawn;
            item.opaque[0] = old.opaque[0];
            item.opaque[1] = old.opaque[1];
        } else {
            measure(item);
        }
        if (!item.drawn.bounds.empty()) items_.push_back(item);
    }

    const IRect inner = n->clipChildren() ? intersect(clip, screenBox({0, 0, size.x, size.y}, world)) : clip;
    for (size_t i = 0; i < n->childCount(); ++i) {
        const Node* c = n->child(i);
        if (!c->activeSelf()) continue;
        // The child's anchored rectangle in this node's, with scale and rotation about its pivot.
        collect(c, world * c->localTransform(size), c->sizeIn(size), inner);
    }
}

void SdlRenderer::measure(Item& item) {
    const Pose pose = poseOf(item.world);
    item.drawn.bounds = item.opaque[0] = item.opaque[1] = {};
    if (!pose.visible) return;
    const RectF whole{0, 0, item.size.x, item.size.y};
    IRect box;
    if (const Image* img = item.image) {
        const bool solid = img->color().a >= 1 && !(img->radialFill() && img->fillAmount() < 1) && !pose.rotated;
        if (img->picture().empty()) {
            box = screenBox(whole, item.world);
            if (solid && img->cornerRadius() <= 0) {
                item.opaque[0] = box;
            } else if (solid) {
                // The flat cross between the corners.
                const Rounded r = roundedLayout(item, pose);
                item.opaque[0] = {r.box.x, r.box.y + r.ch, r.box.w, r.box.h - 2 * r.ch};
                item.opaque[1] = {r.box.x + r.cw, r.box.y, r.box.w - 2 * r.cw, r.box.h};
            }
        } else if (auto p = picture(item)) {
            // Drawn from a stand-in: its look differs from the finished picture's, so the frame
            // after the picture is ready draws it again.
            if (p->standIn) item.drawn.look ^= 0x9e3779b97f4a7c15ull;
            const IRect drawn = copyBox(*p->pixmap, p->local, item.world);
            box = img->radialFill() ? screenBox(p->local, item.world) : drawn;
            if (img->cover()) box = intersect(box, screenBox(whole, item.world));
            if (solid) item.opaque[0] = intersect(opaqueBox(*p->pixmap, p->local, item.world), box);
        }
    }
    if (item.label)
        if (auto t = text(item)) box = unite(box, copyBox(*t->pixmap, t->local, item.world));
    item.drawn.bounds = intersect(grow(box, pose.rotated ? 2 : 1), item.clip);
    for (IRect& o : item.opaque) o = intersect(o, item.clip);

    // A turned picture or text alone (a clock hand): strips along it are its damage, far less
    // than the bounding box of a long diagonal.
    item.drawn.partCount = 0;
    std::optional<Placed> only;
    if (pose.rotated && item.image && !item.label && !item.image->picture().empty() && !item.image->radialFill() &&
        !item.image->cover())
        only = picture(item);
    else if (pose.rotated && item.label && !item.image)
        only = text(item);
    IRect strips[DrawnNode::MaxParts];
    if (only && copyStrips(*only->pixmap, only->local, item.world, strips, DrawnNode::MaxParts)) {
        for (const IRect& r : strips) {
            const IRect part = intersect(grow(r, 2), item.drawn.bounds);
            if (!part.empty()) item.drawn.parts[item.drawn.partCount++] = part;
        }
    }
}

namespace {
constexpr size_t MaxPieces = 8;

// Takes `hole` out of the pieces (each splits into at most four).
void subtract(std::vector<IRect>& pieces, const IRect& hole) {
    std::vector<IRect> out;
    for (const IRect& p : pieces) {
        const IRect i = intersect(p, hole);
        if (i.empty()) {
            out.push_back(p);
            continue;
        }
        if (i.y > p.y) out.push_back({p.x, p.y, p.w, i.y - p.y});
        if (i.bottom() < p.bottom()) out.push_back({p.x, i.bottom(), p.w, p.bottom() - i.bottom()});
        if (i.x > p.x) out.push_back({p.x, i.y, i.x - p.x, i.h});
        if (i.right() < p.right()) out.push_back({i.right(), i.y, p.right() - i.right(), i.h});
    }
    pieces.swap(out);
}

// An opaque area of the k-th item drawn in a damage rectangle.
struct Hole {
    size_t k;
    IRect area;
};

// What of `start` the opaque areas of items from the k-th on leave showing; past MaxPieces the
// rest stays (drawing more than needed is only slower).
std::vector<IRect> uncovered(const IRect& start, const std::vector<Hole>& holes, size_t from) {
    std::vector<IRect> pieces{start};
    for (const Hole& h : holes) {
        if (h.k < from || pieces.empty() || pieces.size() > MaxPieces) continue;
        if (std::any_of(pieces.begin(), pieces.end(), [&](const IRect& p) { return overlaps(p, h.area); }))
            subtract(pieces, h.area);
    }
    return pieces;
}
}  // namespace

void SdlRenderer::paint(const IRect& area) {
    if (area.empty()) return;
    std::vector<const Item*> meeting;
    std::vector<Hole> holes;
    for (const Item& item : items_) {
        if (!overlaps(item.drawn.bounds, area)) continue;
        for (const IRect& o : item.opaque)
            if (overlaps(o, area)) holes.push_back({meeting.size(), o});
        meeting.push_back(&item);
    }

    // Black where nothing opaque will be drawn.
    for (const IRect& piece : uncovered(area, holes, 0)) {
        canvas_->setClip(piece);
        canvas_->clear(piece);
    }
    for (size_t k = 0; k < meeting.size(); ++k) {
        const Item& item = *meeting[k];
        const IRect clip = intersect(intersect(area, item.clip), item.drawn.bounds);
        const std::vector<IRect> pieces = uncovered(clip, holes, k + 1);
        if (clip.empty() || pieces.empty()) continue;
        if (item.image) drawImage(item, pieces);
        if (item.label)
            if (auto t = text(item))
                for (const IRect& piece : pieces) {
                    canvas_->setClip(piece);
                    canvas_->copy(*t->pixmap, t->local, item.world, item.label->color().a);
                }
    }
}

SdlRenderer::Rounded SdlRenderer::roundedLayout(const Item& item, const Pose& pose) {
    const float radius = std::min(item.image->cornerRadius(), std::min(item.size.x, item.size.y) / 2);
    Rounded r;
    r.box = screenBox({0, 0, item.size.x, item.size.y}, item.world);
    r.cw = std::max(0, std::min(int(std::lround(radius * pose.sx)), r.box.w / 2));
    r.ch = std::max(0, std::min(int(std::lround(radius * pose.sy)), r.box.h / 2));
    return r;
}

void SdlRenderer::drawImage(const Item& item, const std::vector<IRect>& pieces) {
    const Image& img = *item.image;
    const Pose pose = poseOf(item.world);
    if (!pose.visible) return;
    const RectF whole{0, 0, item.size.x, item.size.y};
    const bool partial = img.radialFill() && img.fillAmount() < 1;
    const float alpha = img.color().a;
    if (!img.picture().empty()) {
        auto p = picture(item);
        if (!p) return;
        // A covering picture is cropped to the node's rectangle.
        const IRect crop = img.cover() ? screenBox(whole, item.world) : IRect{INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX};
        for (const IRect& piece : pieces) {
            canvas_->setClip(intersect(piece, crop));
            if (partial)
                canvas_->fan(p->pixmap.get(), p->local, item.world, {1, 1, 1, alpha}, img.fillAmount());
            else
                canvas_->copy(*p->pixmap, p->local, item.world, alpha);
        }
        return;
    }
    for (const IRect& piece : pieces) {
        canvas_->setClip(piece);
        drawFlat(item, pose);
    }
}

void SdlRenderer::drawFlat(const Item& item, const Pose& pose) {
    const Image& img = *item.image;
    const RectF whole{0, 0, item.size.x, item.size.y};
    const bool partial = img.radialFill() && img.fillAmount() < 1;
    const float alpha = img.color().a;
    const float radius = std::min(img.cornerRadius(), std::min(item.size.x, item.size.y) / 2);
    const float k = std::max(pose.sx, pose.sy);
    if (partial) {
        if (radius <= 0) {
            canvas_->fan(nullptr, whole, item.world, img.color(), img.fillAmount());
        } else if (auto t = pixmaps_.roundedRect(int(std::lround(item.size.x * k)), int(std::lround(item.size.y * k)),
                                        radius * k, img.color())) {
            canvas_->fan(t.get(), whole, item.world, {1, 1, 1, alpha}, img.fillAmount());
        }
        return;
    }
    if (radius <= 0) {
        canvas_->fill(whole, item.world, img.color());
        return;
    }
    if (pose.rotated) {
        if (auto t = pixmaps_.roundedRect(int(std::lround(item.size.x * k)), int(std::lround(item.size.y * k)), radius * k,
                                 img.color()))
            canvas_->copy(*t, whole, item.world, alpha);
        return;
    }
    // Unrotated: four corners from one disc, the rest flat. No pixmap per size, so a card that
    // folds (its height changing every frame) costs no rasterising.
    const Rounded layout = roundedLayout(item, pose);
    const IRect o = layout.box;
    const int cw = layout.cw, ch = layout.ch;
    const int r = std::max(1, int(std::lround(radius * k)));
    PixmapPtr d = (cw > 0 && ch > 0) ? pixmaps_.disc(r, img.color()) : nullptr;
    if (!d) {
        canvas_->fillScreen(o, img.color());
        return;
    }
    canvas_->copyScreen(*d, {0, 0, r, r}, {o.x, o.y, cw, ch}, alpha);
    canvas_->copyScreen(*d, {r, 0, r, r}, {o.right() - cw, o.y, cw, ch}, alpha);
    canvas_->copyScreen(*d, {0, r, r, r}, {o.x, o.bottom() - ch, cw, ch}, alpha);
    canvas_->copyScreen(*d, {r, r, r, r}, {o.right() - cw, o.bottom() - ch, cw, ch}, alpha);
    canvas_->fillScreen({o.x + cw, o.y, o.w - 2 * cw, ch}, img.color());
    canvas_->fillScreen({o.x, o.y + ch, o.w, o.h - 2 * ch}, img.color());
    canvas_->fillScreen({o.x + cw, o.bottom() - ch, o.w - 2 * cw, ch}, img.color());
}

std::optional<SdlRenderer::Placed> SdlRenderer::text(const Item& item) {
    const Label& l = *item.label;
    const Pose pose = poseOf(item.world);
    const float size = l.effectiveFontSize();
    if (!pose.visible || !(size > 0)) return std::nullopt;
    // Rasterised at the drawn pixel size. The larger scale picks it, so a card folding along
    // one axis keeps one pixmap for the whole fold.
    const int px = std::clamp(int(std::lround(size * std::max(pose.sx, pose.sy))), 1, PixmapLibrary::MaxFontPx);
    const float unit = px / size;  // pixmap pixels per unit of the node's own space
    const int wrap = l.wrap() ? std::max(1, int(std::lround(item.size.x * unit))) : 0;
    PixmapPtr t = pixmaps_.text(l, px, wrap);
    if (!t) return std::nullopt;

    const float w = t->w() / unit, h = t->h() / unit;
    const float x = l.hAlign() == HAlign::Left ? 0 : l.hAlign() == HAlign::Right ? item.size.x - w : (item.size.x - w) / 2;
    float y;
    if (l.vAlign() == VAlign::Top)
        y = 0;
    else if (l.vAlign() == VAlign::Bottom)
        y = item.size.y - h;
    else if (wrap > 0 || l.text().find('\n') != std::string::npos)
        y = (item.size.y - h) / 2;
    else  // one line: the digits' middle on the rectangle's middle
        y = item.size.y / 2 - (t->baseline - t->capHeight / 2.0f) / unit;
    return Placed{t, {x, y, w, h}};
}

std::optional<SdlRenderer::Placed> SdlRenderer::picture(const Item& item) {
    const Image& img = *item.image;
    const Pose pose = poseOf(item.world);
    if (!pose.visible || item.size.x <= 0 || item.size.y <= 0) return std::nullopt;
    const bool fit = img.preserveAspect() && !img.cover();
    const float k = std::max(pose.sx, pose.sy);
    const int w = std::clamp(int(std::lround(item.size.x * k)), 1, PixmapLibrary::MaxPicturePx);
    const int h = std::clamp(int(std::lround(item.size.y * k)), 1, PixmapLibrary::MaxPicturePx);
    bool standIn = false;
    PixmapPtr t = pixmaps_.picture(img.picture(), w, h, fit, img.color(), &standIn);
    if (!t) return std::nullopt;
    RectF local{0, 0, item.size.x, item.size.y};
    if ((fit || img.cover()) && t->w() > 0 && t->h() > 0) {
        const float sx = item.size.x / t->w(), sy = item.size.y / t->h();
        const float scale = img.cover() ? std::max(sx, sy) : std::min(sx, sy);
        local = {(item.size.x - t->w() * scale) / 2, (item.size.y - t->h() * scale) / 2, t->w() * scale, t->h() * scale};
    }
    return Placed{t, local, standIn};
}

}  // namespace grove
