#pragma once
// Draws a scene's node tree onto a surface with SDL's software renderer, redrawing only the
// areas that changed since the previous frame.
//
// Every frame the shown tree is walked in draw order (parent, then children first to last).
// Each node that draws something (an Image, a Label) is recorded with its screen bounds and a
// hash of everything that decides its pixels: world transform, size, clip, and the widgets'
// visual properties. Comparing with the previous frame's records gives the damage; only nodes
// that meet it are drawn again, clipped to it, and each only where no opaque node drawn later
// hides it (a card's panel hides the background behind it, a flap the card half under it).
#include <optional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Geometry.hpp"
#include "platform/Log.hpp"
#include "platform/TextResources.hpp"
#include "platform/sdl/Damage.hpp"
#include "platform/sdl/FontLibrary.hpp"
#include "platform/sdl/SdlCanvas.hpp"
#include "platform/sdl/Pixmap.hpp"
#include <functional>

#include "platform/sdl/PixmapLibrary.hpp"

struct SDL_Renderer;
struct SDL_Surface;

namespace grove {

class Image;
class Label;
class Node;
class Scene;

class SdlRenderer {
public:
    // See PixmapLibrary::rasteriseInBackground.
    void rasteriseInBackground(std::function<void()> ready) { pixmaps_.rasteriseInBackground(std::move(ready)); }
    SdlRenderer(Log& log, TextResources& resources, FontLibrary& fonts);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws into `surface` from now on (the window's, after a resize): pixmaps are made anew
    // and the next frame is drawn whole. False (logged) when no renderer can be made for it.
    bool setTarget(SDL_Surface* surface);
    // Draws the changes since the previous frame (everything when `full`) and returns the
    // screen rectangles that were redrawn; empty when nothing visible changed.
    std::vector<IRect> draw(const Scene& scene, bool full);

private:
    struct Item {
        DrawnNode drawn;      // node, look hash, screen bounds
        const Image* image = nullptr;
        const Label* label = nullptr;
        Affine world;
        Vec2 size;
        IRect clip;           // screen area it may draw in
        IRect opaque[2];      // screen areas it covers with opaque pixels (a rounded panel's cross)
    };
    struct Placed {
        PixmapPtr pixmap;
        RectF local;  // where it goes in the node's own rectangle
        bool standIn = false;  // a picture of another size, scaled, until this size is made
    };

    void collect(const Node* n, const Affine& world, Vec2 size, const IRect& clip);
    void measure(Item& item);
    void paint(const IRect& area);
    void drawImage(const Item& item, const std::vector<IRect>& pieces);
    void drawFlat(const Item& item, const Pose& pose);
    // A rounded panel's unrotated layout: its box and the corner size along x and y.
    struct Rounded {
        IRect box;
        int cw = 0, ch = 0;
    };
    static Rounded roundedLayout(const Item& item, const Pose& pose);

    // The pixmap of an item's label or picture and where it goes in the node's rectangle.
    std::optional<Placed> text(const Item& item);
    std::optional<Placed> picture(const Item& item);

    Log& log_;
    PixmapLibrary pixmaps_;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    IRect screen_;
    bool full_ = true;
    const Scene* lastScene_ = nullptr;

    std::vector<Item> items_, previous_;
    std::unordered_map<const void*, size_t> previousIndex_;
};

}  // namespace grove
