/*
 * Recolours the labels and icons that stand on the background by measuring the luminance behind
 * each one and picking a colour with enough contrast against it. start() records the scene's own
 * colours first, and every later choice begins from those, never from a colour set by an earlier
 * pass. Each update() then runs apply(), which gathers the inputs into a list of numbers and stops
 * if they equal the last list. Otherwise each part's rectangle goes through luminanceBehind(), and
 * the result through readable() and, for the idle focus time, dimmed().
 */
#include "screen/Legibility.hpp"

#include <algorithm>
#include <cmath>

#include "appearance/BgImage.hpp"
#include "appearance/Contrast.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "faces/timeManager.hpp"
#include "screen/PictureTones.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

namespace {
// With the usual relative luminance these two inks come to about 0.86 and 0.01. The worst backdrop
// lies between them, near 0.18, and an opaque ink still reaches about 3.9:1 there, above Aim.
// Moving either ink towards the middle eats into that margin.
const Color LightInk = Color::rgb(240, 238, 232);
const Color DarkInk = Color::rgb(24, 26, 30);
// The icon's backing: a faint light disc on dark looks, a faint dark one on light looks.
const Color DarkDisc = Color::rgb(0, 0, 0, 34);

// Takes the two luminances in either order. The result runs from 1 for equal values to 21 for
// black against white (1.05 / 0.05), and the 0.05 keeps black from dividing by zero.
float ratioL(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

// `c` with its alpha over a backdrop of luminance `l`, blended in light.
float luminanceOver(Color c, float l) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return a * contrast::luminance(c) + (1 - a) * l;
}

// The index of the first active picture, or -1 when there is none or `p` is null. Null entries are
// skipped but keep their place, so the index still fits the rows of PictureTones.
int shownPicture(const BgImage* p) {
    if (!p) return -1;
    for (size_t i = 0; i < p->bgImage.size(); ++i)
        if (p->bgImage[i] && p->bgImage[i]->activeInHierarchy()) return int(i);
    return -1;
}

void push(std::vector<float>& k, const RectF& r) { k.insert(k.end(), {r.x, r.y, r.w, r.h}); }
void push(std::vector<float>& k, Color c) { k.insert(k.end(), {c.r, c.g, c.b, c.a}); }
}  // namespace

// The own colours must be read before apply() overwrites them. The first icon's colours serve for
// all the icons.
void Legibility::start() {
    if (!model_) model_ = scene()->findComponent<ModelManager>("ModelManager");
    for (Label* l : texts)
        if (l) text_.push_back({l, nullptr, l->color()});
    if (focusTime) focusOwn_ = focusTime->color();
    if (!icons.empty()) discOwn_ = icons.front().disc->color(), glyphOwn_ = icons.front().glyph->color();
    apply();
}

void Legibility::update() { apply(); }

// A timer value of -1 means that no focus period runs; without a model the answer is idle too.
bool Legibility::idle() const { return !model_ || model_->TomatoClockAlamTime == -1; }

float Legibility::contrastOver(Color c, float behind) { return ratioL(luminanceOver(c, behind), behind); }

// Aims a little above the minimum: the picture's tones are means of cells, not of the exact part.
constexpr float Aim = Legibility::MinContrast * 1.15f;

// Keeps the wanted alpha if it can and gives it up only when neither ink is readable with it.
// Example: over luminance 1, a dark ink of luminance 0.01 at alpha 0.3 gives 0.703, a contrast of
// 1.05 / 0.753 = 1.4, so it is made opaque and reaches 17.5.
Color Legibility::readable(Color want, float behind) {
    if (contrastOver(want, behind) >= Aim) return want;
    Color light = LightInk, dark = DarkInk;
    light.a = dark.a = want.a;
    Color best = contrastOver(light, behind) >= contrastOver(dark, behind) ? light : dark;
    if (contrastOver(best, behind) < Aim) best.a = 1;
    return best;
}

// Tries alphas from the faintest up, so the first that passes is the faintest readable one: for an
// opaque colour 0.45, 0.50, 0.55 and so on. If none passes, or the alpha is 0, `c` comes back
// unchanged.
Color Legibility::dimmed(Color c, float behind) {
    const float full = c.a;
    for (float a = full * IdleAlpha; a < full; a += 0.05f * full) {
        Color d = c;
        d.a = a;
        if (contrastOver(d, behind) >= Aim) return d;
    }
    return c;
}

float Legibility::luminanceBehind(const RectF& r) const {
    const Color bg = background ? background->color() : Color{0, 0, 0, 1};
    float l = luminanceOver(bg, 0);
    const int picture = shownPicture(pictures);
    const Vec2 screen = scene()->screenSize();
    // The bound of 8 guards the index into PictureTones; a later picture is treated as if only the
    // background colour were shown.
    if (picture >= 0 && picture < 8 && screen.x > 0 && screen.y > 0) {
        // The picture covers the screen keeping its 16:9 shape, centred, cropped at the sides.
        constexpr float PW = 1920, PH = 1080;
        // The larger scale makes the picture cover both directions, and the overhang shows as a
        // negative offset. On 1280x1024, s is 0.948, the picture 1820 wide and ox -270; on
        // 2560x1080, s is 1.333 and oy is -180.
        const float s = std::max(screen.x / PW, screen.y / PH);
        const float ox = (screen.x - PW * s) / 2, oy = (screen.y - PH * s) / 2;
        const float cw = PW * s / PictureToneColumns, ch = PH * s / PictureToneRows;
        const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
        const float x1 = std::min(r.x + r.w, screen.x), y1 = std::min(r.y + r.h, screen.y);
        double sum = 0, area = 0;
        for (int row = 0; row < PictureToneRows; ++row)
            for (int col = 0; col < PictureToneColumns; ++col) {
                const float cx = ox + col * cw, cy = oy + row * ch;
                const float w = std::min(x1, cx + cw) - std::max(x0, cx), h = std::min(y1, cy + ch) - std::max(y0, cy);
                if (w <= 0 || h <= 0) continue;
                // Each cell counts by the area it shares with the rectangle, and its table value
                // is divided by 1000 to give a luminance.
                sum += double(w) * h * PictureTones[picture][row * PictureToneColumns + col] / 1000.0;
                area += double(w) * h;
            }
        // A rectangle that is empty or wholly off the screen has no area, so the background's
        // luminance stands.
        if (area > 0) l = float(sum / area);
    }
    // A card under the middle of the part.
    const Vec2 mid{r.x + r.w / 2, r.y + r.h / 2};
    // Each panel found is laid over the result so far, so a translucent card lets the picture
    // through. A card that only touches the rectangle's edge, without reaching its middle, does
    // not count.
    for (Node* face : cardFaces) {
        if (!face || !face->activeInHierarchy()) continue;
        if (const timeManager* t = face->get<timeManager>())
            for (Node* panel : t->TimeBg)
                if (panel && panel->activeInHierarchy() && panel->worldBounds().contains(mid))
                    if (const Image* im = panel->get<Image>()) l = luminanceOver(im->color(), l);
    }
    return l;
}

// Builds the list in scratch_ so that the check made every frame can reuse its memory.
void Legibility::apply() {
    // What the colouring depends on: the look, the layout and the timer.
    std::vector<float>& k = scratch_;
    k.clear();
    const Vec2 screen = scene()->screenSize();
    k.insert(k.end(), {screen.x, screen.y, float(shownPicture(pictures)), idle() ? 1.0f : 0.0f});
    if (background) push(k, background->color());
    for (Node* face : cardFaces)
        if (face && face->activeInHierarchy())
            if (const timeManager* t = face->get<timeManager>(); t && !t->TimeBg.empty() && t->TimeBg.front())
                if (const Image* im = t->TimeBg.front()->get<Image>()) push(k, im->color());
    // A label that is switched on adds four numbers to the list, which forces a recolouring when
    // it appears; hidden labels are left as they are.
    for (const Entry& e : text_)
        if (e.label->node()->activeInHierarchy()) push(k, e.label->node()->worldBounds());
    if (focusTime) push(k, focusTime->node()->worldBounds());
    for (const Icon& i : icons) push(k, i.disc->node()->worldBounds());
    // The list holds at least four numbers and key_ starts empty, so the first call always gets
    // past this. Anything new that the colours depend on must be added to the list, or a change in
    // it goes unnoticed.
    if (k == key_) return;
    key_ = k;

    for (const Entry& e : text_)
        if (e.label->node()->activeInHierarchy())
            e.label->setColor(readable(e.own, luminanceBehind(e.label->node()->worldBounds())));
    if (focusTime) {
        const float behind = luminanceBehind(focusTime->node()->worldBounds());
        // Running: at full strength; idle: as faint as stays readable (on a light look that is
        // not much fainter, so the running time is drawn opaque to stand apart from it).
        Color own = focusOwn_;
        own.a = 1;
        const Color c = readable(own, behind);
        focusTime->setColor(idle() ? dimmed(c, behind) : c);
    }
    for (const Icon& i : icons) {
        const float behind = luminanceBehind(i.disc->node()->worldBounds());
        // A backdrop that light ink suits better counts as dark and keeps the scene's disc. At
        // 0.05 light ink gives about 9 and dark 1.7, so discOwn_ stays; at 0.5 it is the other way
        // round. The glyph is then measured against the disc laid over the backdrop, not the
        // backdrop alone.
        const Color disc = ratioL(behind, contrast::luminance(LightInk)) >= ratioL(behind, contrast::luminance(DarkInk)) ? discOwn_ : DarkDisc;
        i.disc->setColor(disc);
        i.glyph->setColor(readable(glyphOwn_, luminanceOver(disc, behind)));
    }
}

}  // namespace grove
