/*
 * Fills cairo paths straight into an SDL surface's own pixels. The public functions clamp their
 * sizes and pass a callback that only lays the path; the shared helper makes the surface, sets the
 * ink, fills and cleans up. The caller frees the result, which is nullptr when the surface or the
 * drawing fails.
 */
#include "platform/sdl/Shapes.hpp"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace grove {

namespace {

// A transparent w x h surface and a cairo context drawing on it in the ink, fully opaque.
template <class Draw>
SDL_Surface* drawn(int w, int h, Color ink, Draw draw) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_memset(s->pixels, 0, size_t(s->pitch) * s->h);
    // Both formats are native-endian 32-bit words with alpha on top, so cairo can write in place,
    // using SDL's pitch.
    cairo_surface_t* target =
        cairo_image_surface_create_for_data(static_cast<unsigned char*>(s->pixels), CAIRO_FORMAT_ARGB32, w, h, s->pitch);
    cairo_t* cr = cairo_create(target);
    cairo_set_source_rgb(cr, std::clamp(ink.r, 0.0f, 1.0f), std::clamp(ink.g, 0.0f, 1.0f), std::clamp(ink.b, 0.0f, 1.0f));
    draw(cr);
    cairo_fill(cr);
    // A cairo context keeps its first error, so one check here covers the path as well as the
    // fill.
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    if (!ok) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

}  // namespace

SDL_Surface* discSurface(int radius, Color ink) {
    radius = std::max(1, radius);
    return drawn(2 * radius, 2 * radius, ink, [radius](cairo_t* cr) { cairo_arc(cr, radius, radius, radius, 0, 2 * M_PI); });
}

SDL_Surface* roundedRectSurface(int w, int h, float radius, Color ink) {
    w = std::max(1, w);
    h = std::max(1, h);
    // At most half the shorter side: 40 x 20 with radius 15 gets 10.
    const double r = std::clamp(double(radius), 0.0, std::min(w, h) / 2.0);
    return drawn(w, h, ink, [w, h, r](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, w - r, r, r, -M_PI / 2, 0);
        cairo_arc(cr, w - r, h - r, r, 0, M_PI / 2);
        cairo_arc(cr, r, h - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    });
}

}  // namespace grove
