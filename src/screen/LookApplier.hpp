#pragma once
// The look of the main screen: puts the settings record on the faces, the background and the
// optional areas (the whole refresh, intUI, and its single steps), and draws the random look.
// It works on UIManager's layout fields and peers; the face components are found once, when the
// controller starts, and kept.
#include <array>

#include "engine/Geometry.hpp"

namespace grove {

class ModelManager;
class SimpleNumTime;
class UIManager;
class timeManager;

class LookApplier {
public:
    explicit LookApplier(UIManager& ui) : ui_(ui) {}
    LookApplier(const LookApplier&) = delete;
    LookApplier& operator=(const LookApplier&) = delete;

    // Finds the palette, the pictures and the faces' components; run once at start.
    void bind();

    void intUI();

    // Faces and optional parts.
    void ClockStyle();
    void IsShowWeek();
    void IsShowDay();
    void IsShowAlarm();
    void IsShow24HourMode();
    void IsShowAphorism();
    void IsShowCardLine();
    void IsSecondMode();

    // Fonts, colours and pictures.
    void SetFonts();
    void SetFontsColor();
    void SetBgColor();
    void SetBgImage();
    void SetTimeBgColor();

    void RandomRefreshUI();

private:
    UIManager& ui_;
    // The flip faces' components by clock-face id (0, 1, 5 and 6; the others stay null), and
    // the simple digital face's.
    std::array<timeManager*, 7> flip_{};
    SimpleNumTime* simpleNum_ = nullptr;
    int reportedStyle_ = 0;  // the last out-of-range face reported, so the log says it once

    ModelManager& model();
    // What the digits of the chosen look are read against (see RandomRefreshUI).
    Color behindDigits();
};

}  // namespace grove
