// Length of a sound file read from the file itself, for when no sound device is open to decode it
// (tests, headless runs): WAV from its header, Ogg Vorbis from its last page's sample position.
#pragma once

#include <optional>
#include <string>

namespace engine {

// Seconds of sound in the file; nothing (and one warning line) when it cannot be read or measured.
std::optional<double> measureSoundFile(const std::string& file);

}  // namespace engine
