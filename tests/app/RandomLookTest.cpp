// The random look keeps the digits readable against what is behind them.
#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "AppFixture.hpp"
#include "appearance/BgImage.hpp"
#include "appearance/ColorManager.hpp"
#include "engine/Image.hpp"
#include "faces/timeManager.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

ModelManager& model(App& app) { return *app.scene().findComponent<ModelManager>("ModelManager"); }
UIManager& ui(App& app) { return *app.scene().findComponent<UIManager>("UIManager"); }

// The mean colour of each background picture as SDL_image draws the file.
const std::vector<Color>& pictureMeans() {
    // Built on the first call and kept for the run, since drawing the files again for each of the
    // 300 random looks would be slow.
    static const std::vector<Color> means = [] {
        std::vector<Color> out;
        for (int i = 0; i < 8; ++i) {
            const std::string path = std::string(GROVE_RESOURCE_DIR) + "/pictures/bg" + std::to_string(i) + ".svg";
            SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
            SDL_Surface* loaded = file ? IMG_LoadSizedSVG_RW(file, 480, 270) : nullptr;
            // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not the
            // load worked.
            if (file) SDL_RWclose(file);
            if (!loaded) {
                ADD_FAILURE() << path << ": " << IMG_GetError();
                // A placeholder keeps the index equal to the picture number, so one bad file does
                // not shift the means of those after it.
                out.push_back({});
                continue;
            }
            // The fixed pixel format is what lets the loop below take red, green and blue from
            // bits 16, 8 and 0 of each pixel.
            SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
            double r = 0, g = 0, b = 0;
            for (int y = 0; y < s->h; ++y) {
                // The pitch counts bytes and may include padding, so the row offset is added to a
                // byte pointer before the cast to pixels.
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < s->w; ++x) r += row[x] >> 16 & 255, g += row[x] >> 8 & 255, b += row[x] & 255;
            }
            // Dividing by the pixel count and by 255 at once brings the sums to the 0 to 1 range
            // of Color: 480 by 270 pixels of full red sum to 33048000 and give 1.
            const double n = double(s->w) * s->h * 255;
            out.push_back({float(r / n), float(g / n), float(b / n), 1});
            SDL_FreeSurface(s);
        }
        return out;
    }();
    return means;
}

// WCAG contrast, computed here on its own.
double contrastOf(Color a, Color b) {
    // Channels are made linear before they are weighted; averaging the stored values would
    // misjudge how bright mid tones look.
    auto lum = [](Color c) {
        auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
    };
    const double x = lum(a), y = lum(b);
    // The lighter colour goes on top, so the argument order does not matter: equal colours give 1,
    // black and white give 1.05 / 0.05 = 21.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TEST(RandomLook, PictureTonesAreThePicturesMeanColours) {
    App app;
    app.start();
    const BgImage* pictures = app.scene().findComponent<BgImage>("BgImageWin");
    ASSERT_EQ(pictures->tone.size(), pictures->bgImage.size());
    for (size_t i = 0; i < pictures->tone.size(); ++i) {
        const Color t = pictures->tone[i], m = pictureMeans()[i];
        // Four steps of a 255-step channel are allowed between the stored tone and the mean
        // measured here.
        EXPECT_NEAR(t.r, m.r, 4 / 255.0) << "picture " << i;
        EXPECT_NEAR(t.g, m.g, 4 / 255.0) << "picture " << i;
        EXPECT_NEAR(t.b, m.b, 4 / 255.0) << "picture " << i;
    }
}

TEST(RandomLook, DigitsStandOutFromWhatIsBehindThem) {
    App app;
    app.start();
    const ColorManager& palette = *app.scene().findComponent<ColorManager>("ColorManager");
    ModelManager& m = model(app);
    int flipLooks = 0, onPictures = 0;
    int perFace[6] = {};
    for (int i = 0; i < 300; ++i) {
        ui(app).RandomRefreshUI();
        ++perFace[m.ClockStyleId];
        const Color digits = palette.colorAt(m.FontColorId, 0);
        // A picture hides the background colour, so BgColorId counts only when BgImageId is
        // negative.
        Color bg = m.BgImageId >= 0 ? pictureMeans()[size_t(m.BgImageId)] : palette.colorAt(m.BgColorId, 1);
        onPictures += m.BgImageId >= 0;
        Color behind = bg;
        const char* faces[] = {"HMSWin", "HMWin", "", "", "", "HMWin1", "HMSWin2"};
        // Styles with a window named here have a card between digits and background; for the
        // others the digits are measured against the background itself.
        if (*faces[m.ClockStyleId]) {
            // The card as the scene has it after the refresh.
            const timeManager* t = app.scene().findComponent<timeManager>(faces[m.ClockStyleId]);
            const Color card = t->TimeBg.front()->get<Image>()->color();
            // The card is laid over the background by its alpha: 0.8 at alpha 0.5 over 0.2 gives
            // 0.5, and alpha 0 leaves the background alone.
            behind = {card.r * card.a + bg.r * (1 - card.a), card.g * card.a + bg.g * (1 - card.a),
                      card.b * card.a + bg.b * (1 - card.a), 1};
            ++flipLooks;
            if (m.ClockStyleId <= 1) {
                // Ties the palette colour used in the contrast sum to the colour the text node
                // really has.
                EXPECT_EQ(t->HourDownUpText->color(), digits) << "look " << i;
            }
        }
        // A hair under 3 for the rounding of a picture's tone to whole channel values.
        EXPECT_GE(contrastOf(digits, behind), 2.97) << "look " << i << ": face " << m.ClockStyleId << " digit colour "
                                                   << m.FontColorId << " card " << m.TimeBgColorId << " background "
                                                   << m.BgColorId << " picture " << m.BgImageId;
    }
    // Only the colours are drawn again: every face still comes up about as often as the others.
    for (int f = 0; f < 6; ++f) {
        // 300 looks over six faces average 50 each; the wide limits leave room for chance.
        EXPECT_GT(perFace[f], 25) << "face " << f;
        EXPECT_LT(perFace[f], 80) << "face " << f;
    }
    // Guards against a run that passes without testing much: the card faces 0, 1 and 5 should make
    // up about half of the looks.
    EXPECT_GT(flipLooks, 100);
    EXPECT_GT(onPictures, 100);
}

}  // namespace
}  // namespace grove::test
