// Prints "WxH colours=N" for a PNG (N capped at 1000), for the end-to-end checks.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <unordered_set>

// Exits with 2 for a wrong argument count, 1 when the image cannot be loaded or converted.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pngstat FILE.png\n");
        return 2;
    }
    SDL_Surface* raw = IMG_Load(argv[1]);
    if (!raw) {
        std::fprintf(stderr, "pngstat: %s\n", IMG_GetError());
        return 1;
    }
    // One 32-bit value per pixel whatever the PNG's own format, so pixels compare as integers;
    // alpha counts as part of the colour.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return 1;
    std::unordered_set<Uint32> colours;
    for (int y = 0; y < s->h && colours.size() < 1000; ++y) {
        // Rows are pitch bytes apart, which may be more than w * 4.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w && colours.size() < 1000; ++x) colours.insert(row[x]);
    }
    std::printf("%dx%d colours=%zu\n", s->w, s->h, colours.size());
    SDL_FreeSurface(s);
    return 0;
}
