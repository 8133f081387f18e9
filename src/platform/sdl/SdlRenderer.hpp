#pragma once
// Rasterises a frame's display list onto a surface, redrawing only the areas that changed since
// the previous list.
//
// Each item is measured once per look: its screen bounds (the ink of its text or picture as
// drawn) and the areas it covers with opaque pixels. Comparing the bounds and looks with the
// previous list's gives the damage; only items that meet it are drawn again, clipped to it, and
// each only where no opaque item drawn later hides it (a card's panel hides the background
// behind it, a flap the card half under it).
#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/DisplayList.hpp"
#include "engine/Geometry.hpp"
#include "platform/Log.hpp"
#include "platform/TextResources.hpp"
#include "engine/Damage.hpp"
#include "platform/sdl/FontLibrary.hpp"
#include "platform/sdl/SdlCanvas.hpp"
#include "platform/sdl/Pixmap.hpp"
#include <functional>

#include "platform/sdl/PixmapLibrary.hpp"

struct SDL_Surface;

namespace grove {

class SdlRenderer {
public:
    // See PixmapLibrary::rasteriseInBackground.
    void rasteriseInBackground(std::function<void()> ready) { pixmaps_.rasteriseInBackground(std::move(ready)); }
    SdlRenderer(Log& log, TextResources& resources, FontLibrary& fonts);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws into `surface` from now on (the window's, after a resize): pixmaps are made anew
    // and the next frame is drawn whole. False (logged) when no canvas can be made for it.
    bool setTarget(SDL_Surface* surface);
    // Draws the changes since the previous list (everything when `full`) and returns the
    // screen rectangles that were redrawn; empty when nothing visible changed.
    // The rectangles are the renderer's, valid until the next draw.
    const std::vector<IRect>& draw(const DisplayList& list, bool full);
    // The screen it draws on.
    const IRect& screen() const { return screen_; }
    // Items drawn onto the screen by the last draw (those the backdrop gave are not counted).
    size_t itemsDrawn() const { return itemsDrawn_; }
    // Items the backdrop holds now (0: none).
    size_t backdropItems() const { return backdropKeys_.size(); }

private:
    struct Placed {
        PixmapPtr pixmap;
        RectF local;  // where it goes in the node's own rectangle
        bool standIn = false;  // a picture of another size, scaled, until this size is made
    };
    struct Item {
        DrawnNode drawn;      // item, look hash, screen bounds
        const DisplayItem* item = nullptr;  // in the current list only
        // Its pixmap, found when it was measured: a text's or picture's, a rounded rectangle's
        // corner disc.
        std::optional<Placed> placed;
        uint64_t pixmapKey = 0;  // a hash of what decided that pixmap (0: none)
        IRect opaque[2];      // screen areas it covers with opaque pixels (a rounded panel's cross)
        IRect flat[2];        // a flat colour's areas of even colour, opaque or not (the same cross)
        bool flatOpaque = false;  // a flat opaque colour (no picture): its opaque areas are plain fills
        bool veil = false;        // a flat translucent colour, unturned (a fold's shade)
        int under = -1;           // a veil: the flat opaque item it is folded into, in the list
        // A text between a veil and its opaque item is drawn in the colour the veil leaves on it:
        // a mark of those veils, mixed into its look, so a change of them redraws it.
        uint64_t shades = 0;
    };

    // `old`: the item as it was last frame, if it was drawn; its pixmap is taken again when
    // what decides the pixmap is unchanged (a folding card's text only moves and stretches).
    void measure(Item& item, const Item* old);
    // Each veil's opaque item under it, and the texts between them.
    void linkFolds();
    // Draws the items from `from` up to `to` (list positions) where they meet `area`; what lies
    // under them is the backdrop's copy when given, black otherwise.
    void paint(const Region& area, size_t from = 0, size_t to = SIZE_MAX, const SdlCanvas* backdrop = nullptr);
    // How many items at the start of the list are unchanged since the frame before.
    size_t steadyStart() const;
    // Keeps the backdrop in step with the list; true when `area` can start from it.
    bool useBackdrop(const Region& area);
    void drawShape(const Item& item, Region& visible);
    void drawFlat(const Item& item, const Pose& pose);
    // The disc an unturned rounded rectangle's corners are cut from; nullptr without corners.
    // `old` and `key` as for text().
    PixmapPtr cornerDisc(const DisplayItem& d, const Pose& pose, const Item* old, uint64_t& key);
    // A rounded panel's unrotated layout: its box and the corner size along x and y.
    struct Rounded {
        IRect box;
        int cw = 0, ch = 0;
    };
    static Rounded roundedLayout(const DisplayItem& d, const Pose& pose);

    // The pixmap of a text or picture item and where it goes in the node's rectangle.
    // `old` as for measure; `key` receives the hash of what picked the pixmap.
    std::optional<Placed> text(const DisplayItem& d, const Item* old, uint64_t& key);
    std::optional<Placed> picture(const DisplayItem& d, const Item* old, uint64_t& key);

    Log& log_;
    PixmapLibrary pixmaps_;
    std::unique_ptr<SdlCanvas> canvas_;
    IRect screen_;
    bool full_ = true;

    // The backdrop: the first items of the list (a dial under its hands, the picture behind a
    // card) drawn once into pixels of their own, where damage has been; while those items stay
    // as they are, damage starts from a copy of it, and only the items above are drawn. Made
    // once the same items have stayed unchanged for a few frames: a change that lasts one
    // frame does not pay for one. Its pixels are the window's format, so a copy is exact.
    static constexpr int SteadyFrames = 3;
    std::unique_ptr<SdlCanvas> backdrop_;
    std::vector<std::pair<const void*, uint64_t>> backdropKeys_;  // id and look of the items it holds
    std::unique_ptr<Region> backdropArea_;  // where it holds them
    Region missing_;                        // the damage it does not hold yet, kept for its room
    size_t steady_ = 0;   // steadyStart() of the frames before
    int steadyFor_ = 0;   // frames it has been so
    size_t itemsDrawn_ = 0;

    std::vector<Item> items_, previous_;
    std::vector<const DrawnNode*> before_, after_;  // kept so a steady frame allocates nothing
    // paint's working lists, kept for the same reason.
    std::vector<const Item*> meeting_;
    std::vector<int> at_;
    struct Hole {
        size_t k;  // an opaque area of the k-th item meeting the damage
        IRect area;
    };
    std::vector<Hole> holes_;
    // A translucent flat colour over a flat opaque one (a fold's shade over its card's panel):
    // where nothing but text lies between them, the panel is filled at once in the colour the
    // shade would leave, and so is the text (its coverage in its own colour shaded: the blend of
    // a flat colour is the same mix at every pixel), and the shade is not blended there. With one
    // text (a card's digits), the panel's colour and the text are written in one pass where the
    // text lies, each pixel once.
    struct Fold {
        size_t into;    // the opaque item, among those meeting the damage
        Region* where;  // one of foldRegions_
        Color top;      // the shade's colour
        Color color;    // the panel's, shaded
        size_t textsFrom, textsTo;  // the texts between the two, in foldTexts_
        bool inked;                 // its text drawn with its fill
    };
    std::vector<Fold> folds_;
    std::vector<std::unique_ptr<Region>> foldRegions_;  // kept, a frame's folds use the first few
    std::vector<size_t> foldTexts_;
    std::vector<int> foldOf_;
    std::vector<char> claimed_;  // per item of the previous list: taken over by this frame's
    std::vector<IRect> damage_;
    DamageRoom room_;
    Region area_, scratch_, visible_, foldRest_;
};

}  // namespace grove
