// 16-bit PCM WAV output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "dsp.h"

namespace sfxgen {

// Interleaved stereo, rounded to the nearest step and saturated at full scale.
std::vector<std::int16_t> toPcm16(const Buffer& buffer);

// Writes through a temporary file and renames it, so a reader never sees half a clip.
bool writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& interleavedStereo);

}  // namespace sfxgen
