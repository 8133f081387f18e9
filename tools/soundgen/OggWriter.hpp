#pragma once
#include <string>

#include "soundgen/Dsp.hpp"

namespace soundgen {

// Writes the clip as Ogg Vorbis (stereo, kRate) to a temporary file, then renames it into place,
// so an interrupted build never leaves a half-written clip. False, with a message, on failure.
bool writeOgg(const Stereo& s, const std::string& path, float quality, const std::string& title);

}  // namespace soundgen
