// The eight tree kinds are told apart by their shape alone: the grown trees' silhouettes differ.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/FocusWindows.hpp"

namespace grove::test {
namespace {

// The covered pixels of a tree picture drawn at 200 x 200 (alpha over one half).
std::vector<bool> silhouette(const std::string& stem, int stage) {
    const std::string path = std::string(GROVE_RESOURCE_DIR) + "/pictures/trees/" + stem + "_" + std::to_string(stage) + ".svg";
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    SDL_Surface* loaded = f ? IMG_LoadSizedSVG_RW(f, 200, 200) : nullptr;
    if (f) SDL_RWclose(f);
    std::vector<bool> out(200 * 200, false);
    if (!loaded) {
        ADD_FAILURE() << path << ": " << IMG_GetError();
        return out;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    for (int y = 0; y < 200; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        // Above the ground mound, which every kind shares.
        for (int x = 0; x < 200 && y < 170; ++x) out[size_t(y * 200 + x)] = (row[x] >> 24) > 128;
    }
    SDL_FreeSurface(s);
    return out;
}

double overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    double both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) both += a[i] && b[i], either += a[i] || b[i];
    return either > 0 ? both / either : 1;
}

TEST(TreePictures, EveryKindHasASilhouetteOfItsOwnAtEveryGrownStage) {
    for (int stage = 2; stage <= 4; ++stage) {
        std::vector<std::vector<bool>> shapes;
        for (const TreeKind& k : kTreeKinds) shapes.push_back(silhouette(k.stem, stage));
        for (size_t i = 0; i < shapes.size(); ++i)
            for (size_t j = i + 1; j < shapes.size(); ++j)
                EXPECT_LT(overlap(shapes[i], shapes[j]), 0.6)
                    << kTreeKinds[i].stem << " and " << kTreeKinds[j].stem << " at stage " << stage;
    }
}

}  // namespace
}  // namespace grove::test
