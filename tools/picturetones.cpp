/*
 * Rasterizes bg0.svg to bg7.svg at 480 x 270 and prints their cell brightness as C++ source on
 * standard output. Each picture is loaded, converted to one known pixel layout, averaged cell by
 * cell and freed before the next is opened.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <cstdio>
#include <string>
// Writes src/screen/PictureTones.hpp: the mean luminance of a grid of cells of each background
// picture, the tone that text over that part of the picture is read against. Usage:
//   g++ -O2 tools/picturetones.cpp -o /tmp/picturetones $(pkg-config --cflags --libs sdl2 SDL2_image)
//   /tmp/picturetones resources/pictures > src/screen/PictureTones.hpp
int main(int, char** argv) {
    const int W = 1920 / 4, H = 1080 / 4, GX = 64, GY = 54;
    std::printf("#pragma once\n// Made by tools/picturetones.cpp from resources/pictures/bg*.svg; run it again after a picture\n"
                "// changes. For each picture a 64 x 54 grid of the mean relative luminance of its cells, row by\n"
                "// row from the top left, in thousandths.\n\nnamespace grove {\n\n");
    std::printf("inline constexpr int PictureToneColumns = %d, PictureToneRows = %d;\n", GX, GY);
    std::printf("inline constexpr unsigned short PictureTones[8][%d] = {\n", GX * GY);
    for (int i = 0; i < 8; ++i) {
        std::string path = std::string(argv[1]) + "/bg" + std::to_string(i) + ".svg";
        SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
        SDL_Surface* l = IMG_LoadSizedSVG_RW(f, W, H);
        // The SVG loader leaves the stream open, so it is closed here, once the pixels are in the
        // surface.
        SDL_RWclose(f);
        SDL_Surface* s = SDL_ConvertSurfaceFormat(l, SDL_PIXELFORMAT_ARGB8888, 0);
        std::printf("    {");
        for (int gy = 0; gy < GY; ++gy) {
            for (int gx = 0; gx < GX; ++gx) {
                double sum = 0; int n = 0;
                // Both edges use the same integer formula, so neighbouring cells neither overlap
                // nor leave a gap. Cells are 5 rows high, but 480 / 64 is 7.5, so widths
                // alternate: cell 0 takes columns 0 to 6, cell 1 takes 7 to 14.
                for (int y = gy * H / GY; y < (gy + 1) * H / GY; ++y) {
                    const Uint32* row = (const Uint32*)((const Uint8*)s->pixels + y * s->pitch);
                    for (int x = gx * W / GX; x < (gx + 1) * W / GX; ++x) {
                        // sRGB values are not proportional to light, so they are made linear
                        // before averaging: 128 becomes about 0.216.
                        auto lin = [](double v) { v /= 255; return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
                        Uint32 p = row[x];
                        sum += 0.2126 * lin(p >> 16 & 255) + 0.7152 * lin(p >> 8 & 255) + 0.0722 * lin(p & 255); ++n;
                    }
                }
                std::printf("%d%s", int(std::lround(sum / n * 1000)), gx + 1 < GX ? ", " : gy + 1 < GY ? "," : "");
            }
            if (gy + 1 < GY) std::printf("\n     ");
        }
        std::printf("},\n");
        SDL_FreeSurface(s); SDL_FreeSurface(l);
    }
    std::printf("};\n\n}  // namespace grove\n");
}
