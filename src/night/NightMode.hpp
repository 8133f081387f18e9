#pragma once
// Night mode: a clock to sleep beside. At night (on now, or inside the schedule's window of
// wall-clock minutes) a black translucent layer over the face, below the windows, dims the
// picture to the chosen brightness, fading in and out over two seconds, and the extras (the
// background picture, the saying, the focus time, the button bar) can be hidden. A tap on the
// bare screen lights it to day for ten seconds. By day the layer is hidden and nothing changes.
#include <vector>

#include "engine/Component.hpp"
#include "engine/Geometry.hpp"
#include "night/NightSettings.hpp"

namespace grove {

class MainScreen;
class ModelManager;
class ColorManager;

class NightMode : public Component {
public:
    static constexpr double FadeSeconds = 2.0;
    static constexpr double WakeSeconds = 10.0;
    // The warm digits' red, before the layer dims it.
    static constexpr Color Warm{1.0f, 90 / 255.0f, 60 / 255.0f, 1.0f};

    Node* DimLayer = nullptr;      // full-screen flat black, above the faces, below the windows
    Node* Pictures = nullptr;      // the background pictures' holder
    Node* ButtonBar = nullptr;
    Node* AlarmWin = nullptr;      // the focus-timer area, shown by day as ShowAlarm says
    Node* AphorismWin = nullptr;   // the saying, shown by day as ShowAphorism says
    std::vector<Node*> Faces;      // the clock faces, whose digits turn warm at night

    NightSettings settings;

    void start() override;
    void update() override;
    void onGUI(const PointerEvent& e) override;
    bool onKey(Key k) override;
    bool advanceAnimation(double dt) override;

    // Whether it is night now (the mode, the schedule, or the N key's turn), and whether the
    // screen is dimmed for it (not during a wake).
    bool isNight() const { return night_; }
    bool isWoken() const;
    // 0 by day, 1 at full night, in between while fading.
    double level() const { return level_; }
    // The dim layer's alpha at full night, as the brightness asks and the digits' contrast allows.
    float nightAlpha() const;

    // After a change of the settings: store them and act on them at once.
    void settingsChanged();
    // The N key: night now, or day now. Inside the schedule it turns the schedule's state until
    // the schedule next turns by itself.
    void toggleNow();
    // Whether an area takes room on the main screen: as by day while night hides the extras, so
    // that the faces keep their size through the night and its wakes.
    bool takesRoom(const Node* area) const;

    // Lights the screen to day for WakeSeconds.
    void wake();

    // The largest alpha of a black layer, up to `wanted`, that leaves `digit` at least 3:1 against
    // `card` (or at their day contrast when that is already lower).
    static float dimAlphaFor(Color digit, Color card, float wanted);

private:
    MainScreen* screen_ = nullptr;
    ModelManager* model_ = nullptr;
    ColorManager* colors_ = nullptr;
    bool night_ = false;
    // The N key's turn inside a schedule: the state it chose and the scheduled state it turned.
    bool turned_ = false;
    bool turnedTo_ = false;
    bool turnedFrom_ = false;
    double wakeUntil_ = -1;
    double level_ = 0;
    double target_ = 0;
    bool extrasHidden_ = false;
    bool warm_ = false;
    bool pressed_ = false;
    Vec2 pressAt_{};

    int minuteNow() const;
    void evaluate();
    void applyLevel();
    void hideExtras(bool hide);
    void warmDigits(bool warm);
};

}  // namespace grove
