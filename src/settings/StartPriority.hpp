#pragma once
// The app's start-up order, as Component::startPriority values (lower first; every component
// that names none starts at 0, after these).
namespace grove::StartPriority {

constexpr int Store = -30;     // the settings store loads first
constexpr int Language = -20;  // then the language choice and the background picture binding
constexpr int Screen = -10;    // then the main-screen controller applies everything

}  // namespace grove::StartPriority
