#pragma once
#include <string>

#include "soundgen/Dsp.hpp"

namespace soundgen {

// Writes the clip as Ogg Vorbis (stereo, kRate) to a temporary file, then renames it into place,
// so an interrupted build never leaves a half-written clip. False, with a message, on failure.
// A loop is written with `pad` frames of itself wrapped on either side and tagged LOOPSTART and
// LOOPLENGTH: the codec's edges fall in the padding, and a player that keeps only the tagged
// span gets the loop exactly, its joint as clean as any point inside.
bool writeOgg(const Stereo& s, const std::string& path, float quality, const std::string& title, size_t loopPad = 0);

}  // namespace soundgen
