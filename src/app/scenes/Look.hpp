#pragma once
// The scene's own look: colours and fonts that the settings do not choose.
#include "engine/Geometry.hpp"

namespace grove::look {

inline const Color Ink = Color::rgb(240, 238, 232);        // soft white text
inline const Color InkDim = Color::rgb(150, 156, 168);     // captions
inline const Color Night = Color::rgb(14, 15, 18);         // screen background
inline const Color Card = Color::rgb(38, 40, 46);          // flip-card panel
inline const Color Hinge = Color::rgb(8, 9, 11);           // the gap between card halves
inline const Color Amber = Color::rgb(232, 170, 82);       // accent of the second face design
inline const Color Frame = Color::rgb(72, 76, 86);         // card outline of the second design
inline const Color Panel = Color::rgb(24, 26, 31);         // window background (opaque)
inline const Color TitleBar = Color::rgb(32, 35, 41);
inline const Color Control = Color::rgb(56, 60, 70);
inline const Color Mask = Color::rgb(0, 0, 0, 40);

inline constexpr const char* DigitFont = "Roboto Condensed:style=Bold";
inline constexpr const char* CaptionFont = "";  // the caption font, which also covers Chinese

}  // namespace grove::look
