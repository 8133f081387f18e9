#pragma once
// Draws a scene's node tree onto a surface with SDL's software renderer, redrawing only the
// areas that changed since the previous frame.
//
// Every frame the shown tree is walked in draw order (parent, then children first to last).
// Each node that draws something (an Image, a Label) is recorded with its screen bounds and a
// hash of everything that decides its pixels: world transform, size, clip, and the widgets'
// visual properties. Comparing with the previous frame's records gives the damage; only nodes
// that meet it are drawn again, clipped to it, starting from the topmost opaque node that
// covers it whole.
#include <map>
#include <optional>
#include <memory>
#include <set>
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

struct SDL_Renderer;
struct SDL_Surface;

namespace grove {

class Image;
class Label;
class Node;
class Scene;

class SdlRenderer {
public:
    SdlRenderer(Log& log, TextResources& resources, FontLibrary& fonts);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws into `surface` from now on (the window's, after a resize): textures are made anew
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
        IRect opaque;         // screen area it covers with opaque pixels, if any
    };
    struct Placed {
        PixmapPtr pixmap;
        RectF local;  // where it goes in the node's own rectangle
    };

    void collect(const Node* n, const Affine& world, Vec2 size, const IRect& clip);
    void measure(Item& item);
    void paint(const IRect& area);
    void drawImage(const Item& item);
    void drawRounded(const Item& item, const Pose& pose);

    std::optional<Placed> text(const Item& item);
    std::optional<Placed> picture(const Item& item);
    // Colours are baked into pixmaps (text, shapes, tinted pictures), so drawing them only
    // ever scales alpha.
    PixmapPtr disc(int radius, Color ink);
    PixmapPtr roundedRect(int w, int h, float radius, Color ink);
    const std::string& picturePath(const std::string& asset);

    Log& log_;
    TextResources& resources_;
    FontLibrary& fonts_;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    IRect screen_;
    bool full_ = true;
    const Scene* lastScene_ = nullptr;

    std::vector<Item> items_, previous_;
    std::unordered_map<const void*, size_t> previousIndex_;

    PixmapCache texts_{300, 96u << 20};
    PixmapCache pictures_{64, 160u << 20};
    PixmapCache shapes_{128, 32u << 20};
    std::map<std::string, std::string> picturePaths_;  // asset to file, "" when missing
    std::set<std::string> failed_;                      // pictures and texts that could not be made
};

}  // namespace grove
