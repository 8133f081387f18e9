#include "platform/sdl/SdlRenderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "platform/sdl/Shapes.hpp"
#include "platform/sdl/TextRasterizer.hpp"

namespace grove {

namespace {

constexpr size_t MaxDamageRects = 8;
constexpr int MaxFontPx = 2048;
constexpr int MaxPicturePx = 8192;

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

bool endsWithSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".svg";
}

SDL_Surface* loadSvg(const std::string& path, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

// Rasterised at w x h: fitted inside (aspect kept), or for stretching, covering the rectangle
// so that the drawn picture is only ever scaled down, never up.
SDL_Surface* rasteriseSvg(const std::string& path, int w, int h, bool cover) {
    SDL_Surface* s = loadSvg(path, w, h);
    if (s && cover && (std::abs(s->w - w) > 1 || std::abs(s->h - h) > 1)) {
        const bool widthShort = s->w < w - 1;
        if (SDL_Surface* c = loadSvg(path, widthShort ? w : 0, widthShort ? 0 : h)) {
            SDL_FreeSurface(s);
            s = c;
        }
    }
    return s;
}

}  // namespace

SdlRenderer::SdlRenderer(Log& log, TextResources& resources, FontLibrary& fonts)
    : log_(log), resources_(resources), fonts_(fonts) {}

SdlRenderer::~SdlRenderer() {
    // Textures belong to the renderer: they go first.
    texts_.clear();
    pictures_.clear();
    shapes_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

bool SdlRenderer::setTarget(SDL_Surface* surface) {
    texts_.clear();
    pictures_.clear();
    shapes_.clear();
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
        item.drawn = {n, h.h, {}};
        auto was = previousIndex_.find(n);
        if (was != previousIndex_.end() && previous_[was->second].drawn.look == item.drawn.look) {
            item.drawn.bounds = previous_[was->second].drawn.bounds;
            item.opaque = previous_[was->second].opaque;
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
        const float left = c->anchorMin().x * size.x + c->offsetMin().x;
        const float top = c->anchorMin().y * size.y + c->offsetMin().y;
        const float w = c->anchorMax().x * size.x + c->offsetMax().x - left;
        const float hgt = c->anchorMax().y * size.y + c->offsetMax().y - top;
        const float px = c->pivot().x * w, py = c->pivot().y * hgt;
        const Affine local = Affine::translate(left + px, top + py) * Affine::rotate(c->rotation()) *
                             Affine::scale(c->scale().x, c->scale().y) * Affine::translate(-px, -py);
        collect(c, world * local, {w, hgt}, inner);
    }
}

void SdlRenderer::measure(Item& item) {
    const Pose pose = poseOf(item.world);
    item.drawn.bounds = item.opaque = {};
    if (!pose.visible) return;
    const RectF whole{0, 0, item.size.x, item.size.y};
    IRect box;
    if (const Image* img = item.image) {
        const bool solid = img->color().a >= 1 && !(img->radialFill() && img->fillAmount() < 1) && !pose.rotated;
        if (img->picture().empty()) {
            box = screenBox(whole, item.world);
            if (solid && img->cornerRadius() <= 0) item.opaque = box;
        } else if (auto p = picture(item)) {
            const IRect drawn = copyBox(p->local, item.world, p->pixmap->w(), p->pixmap->h());
            box = unite(screenBox(p->local, item.world), drawn);
            if (img->cover()) box = intersect(box, screenBox(whole, item.world));
            if (solid && p->pixmap->opaque()) item.opaque = intersect(grow(drawn, -1), box);
        }
    }
    if (item.label)
        if (auto t = text(item)) {
            box = unite(box, screenBox(t->local, item.world));
            box = unite(box, copyBox(t->local, item.world, t->pixmap->w(), t->pixmap->h()));
        }
    item.drawn.bounds = intersect(grow(box, pose.rotated ? 2 : 1), item.clip);
    item.opaque = intersect(item.opaque, item.clip);
}

void SdlRenderer::paint(const IRect& area) {
    if (area.empty()) return;
    // Whatever lies under the topmost node that covers the area with opaque pixels is hidden.
    size_t start = 0;
    bool covered = false;
    for (size_t i = items_.size(); i-- > 0;)
        if (contains(items_[i].opaque, area)) {
            start = i;
            covered = true;
            break;
        }
    if (!covered) {
        canvas_->setClip(area);
        canvas_->clear(area);
    }
    for (size_t i = start; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (!overlaps(item.drawn.bounds, area)) continue;
        const IRect clip = intersect(area, item.clip);
        if (clip.empty()) continue;
        canvas_->setClip(clip);
        if (item.image) drawImage(item);
        if (item.label)
            if (auto t = text(item)) canvas_->copy(*t->pixmap, t->local, item.world, item.label->color().a);
    }
}

void SdlRenderer::drawImage(const Item& item) {
    const Image& img = *item.image;
    const Pose pose = poseOf(item.world);
    if (!pose.visible) return;
    const RectF whole{0, 0, item.size.x, item.size.y};
    const bool partial = img.radialFill() && img.fillAmount() < 1;
    const float alpha = img.color().a;
    if (!img.picture().empty()) {
        auto p = picture(item);
        if (!p) return;
        if (partial) {
            canvas_->fan(p->pixmap.get(), p->local, item.world, {1, 1, 1, alpha}, img.fillAmount());
        } else if (img.cover()) {
            // Cropped to the node's rectangle.
            const IRect clip = canvas_->clip();
            canvas_->setClip(intersect(clip, screenBox(whole, item.world)));
            canvas_->copy(*p->pixmap, p->local, item.world, alpha);
            canvas_->setClip(clip);
        } else {
            canvas_->copy(*p->pixmap, p->local, item.world, alpha);
        }
        return;
    }
    const float radius = std::min(img.cornerRadius(), std::min(item.size.x, item.size.y) / 2);
    const float k = std::max(pose.sx, pose.sy);
    if (partial) {
        if (radius <= 0) {
            canvas_->fan(nullptr, whole, item.world, img.color(), img.fillAmount());
        } else if (auto t = roundedRect(int(std::lround(item.size.x * k)), int(std::lround(item.size.y * k)),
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
        if (auto t = roundedRect(int(std::lround(item.size.x * k)), int(std::lround(item.size.y * k)), radius * k,
                                 img.color()))
            canvas_->copy(*t, whole, item.world, alpha);
        return;
    }
    // Unrotated: four corners from one disc, the rest flat. No pixmap per size, so a card that
    // folds (its height changing every frame) costs no rasterising.
    const IRect o = screenBox(whole, item.world);
    const int cw = std::min(int(std::lround(radius * pose.sx)), o.w / 2);
    const int ch = std::min(int(std::lround(radius * pose.sy)), o.h / 2);
    const int r = std::max(1, int(std::lround(radius * k)));
    PixmapPtr d = (cw > 0 && ch > 0) ? disc(r, img.color()) : nullptr;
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

namespace {
std::string rgbKey(Color c) {
    return std::to_string(std::lround(c.r * 255)) + "," + std::to_string(std::lround(c.g * 255)) + "," +
           std::to_string(std::lround(c.b * 255));
}

// Multiplies the colour channels of 32-bit ARGB pixels by a tint.
void tint(SDL_Surface* s, Color c) {
    const Uint32 r = Uint32(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 256)),
                 g = Uint32(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 256)),
                 b = Uint32(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 256));
    if (r == 256 && g == 256 && b == 256) return;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            row[x] = (p & 0xFF000000u) | (((p >> 16 & 0xFF) * r >> 8) << 16) | (((p >> 8 & 0xFF) * g >> 8) << 8) |
                     ((p & 0xFF) * b >> 8);
        }
    }
}
}  // namespace

std::optional<SdlRenderer::Placed> SdlRenderer::text(const Item& item) {
    const Label& l = *item.label;
    const Pose pose = poseOf(item.world);
    const float size = l.effectiveFontSize();
    if (!pose.visible || !(size > 0)) return std::nullopt;
    // Rasterised at the drawn pixel size. The larger scale picks it, so a card folding along
    // one axis keeps one pixmap for the whole fold.
    const int px = std::clamp(int(std::lround(size * std::max(pose.sx, pose.sy))), 1, MaxFontPx);
    const FontLibrary::Face face = fonts_.face(l.font(), float(px));
    if (!face.font) return std::nullopt;
    const float unit = px / size;  // pixmap pixels per unit of the node's own space
    const int wrap = l.wrap() ? std::max(1, int(std::lround(item.size.x * unit))) : 0;
    const std::string key = face.key + "|" + std::to_string(wrap) + "|" + std::to_string(int(l.hAlign())) + "|" +
                            rgbKey(l.color()) + "|" + l.text();

    PixmapPtr t = texts_.find(key);
    if (!t) {
        if (failed_.count(key)) return std::nullopt;
        TTF_Font* fallback = l.font().empty() ? nullptr : fonts_.caption(float(px)).font;
        const TextImage ti = rasterizeText(l.text(), face.font, fallback, wrap, l.hAlign(), l.color());
        t = Pixmap::adopt(ti.surface, false);
        if (!t) {
            failed_.insert(key);
            log_.error("text '" + l.text() + "' cannot be drawn: " + SDL_GetError());
            return std::nullopt;
        }
        t->baseline = ti.baseline;
        t->capHeight = ti.capHeight;
        texts_.put(key, t);
    }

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

const std::string& SdlRenderer::picturePath(const std::string& asset) {
    auto it = picturePaths_.find(asset);
    if (it == picturePaths_.end()) it = picturePaths_.emplace(asset, resources_.assetPath(asset)).first;
    return it->second;
}

std::optional<SdlRenderer::Placed> SdlRenderer::picture(const Item& item) {
    const Image& img = *item.image;
    const Pose pose = poseOf(item.world);
    if (!pose.visible || item.size.x <= 0 || item.size.y <= 0) return std::nullopt;
    // A missing file was reported by the resources when they were asked for its path.
    const std::string& path = picturePath(img.picture());
    if (path.empty()) return std::nullopt;
    const bool svg = endsWithSvg(path);
    const bool fit = img.preserveAspect() && !img.cover();
    const float k = std::max(pose.sx, pose.sy);
    const int w = std::clamp(int(std::lround(item.size.x * k)), 1, MaxPicturePx);
    const int h = std::clamp(int(std::lround(item.size.y * k)), 1, MaxPicturePx);
    const std::string key = (svg ? path + "|" + std::to_string(w) + "x" + std::to_string(h) + (fit ? "|fit" : "|cover")
                                 : path) +
                            "|" + rgbKey(img.color());

    PixmapPtr t = pictures_.find(key);
    if (!t) {
        if (failed_.count(path)) return std::nullopt;
        SDL_Surface* s = svg ? rasteriseSvg(path, w, h, !fit) : IMG_Load(path.c_str());
        t = Pixmap::adopt(s, true);
        if (!t) {
            failed_.insert(path);
            log_.error("picture '" + img.picture() + "' cannot be drawn: " + IMG_GetError());
            return std::nullopt;
        }
        tint(t->surface(), img.color());
        pictures_.put(key, t);
    }
    RectF local{0, 0, item.size.x, item.size.y};
    if ((fit || img.cover()) && t->w() > 0 && t->h() > 0) {
        const float sx = item.size.x / t->w(), sy = item.size.y / t->h();
        const float scale = img.cover() ? std::max(sx, sy) : std::min(sx, sy);
        local = {(item.size.x - t->w() * scale) / 2, (item.size.y - t->h() * scale) / 2, t->w() * scale, t->h() * scale};
    }
    return Placed{t, local};
}

PixmapPtr SdlRenderer::disc(int radius, Color ink) {
    const std::string key = "disc " + std::to_string(radius) + " " + rgbKey(ink);
    if (PixmapPtr t = shapes_.find(key)) return t;
    PixmapPtr t = Pixmap::adopt(discSurface(radius, ink), false);
    if (t) shapes_.put(key, t);
    return t;
}

PixmapPtr SdlRenderer::roundedRect(int w, int h, float radius, Color ink) {
    if (w < 1 || h < 1 || w > MaxPicturePx || h > MaxPicturePx) return nullptr;
    const std::string key = "rect " + std::to_string(w) + "x" + std::to_string(h) + " " +
                            std::to_string(std::lround(radius * 4)) + " " + rgbKey(ink);
    if (PixmapPtr t = shapes_.find(key)) return t;
    PixmapPtr t = Pixmap::adopt(roundedRectSurface(w, h, radius, ink), false);
    if (t) shapes_.put(key, t);
    return t;
}

}  // namespace grove
