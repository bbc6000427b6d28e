/*
 * Turns float stereo into 16-bit samples and stores them as a canonical WAV file. The two steps
 * are separate so that a caller can inspect the exact samples before anything reaches the disk.
 * The whole file is assembled in memory first, so it goes out in a single write.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <system_error>

namespace sfxgen {

std::vector<std::int16_t> toPcm16(const Buffer& buffer) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(buffer.frames() * 2);
  auto quantise = [](double v) {
    // Full scale 1.0 becomes 32767 and -1.0 becomes -32767. The clamp has to come before the cast,
    // because converting an out-of-range double to int16_t is undefined.
    const double scaled = std::nearbyint(v * 32767.0);
    return static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0));
  };
  for (std::size_t i = 0; i < buffer.frames(); ++i) {
    pcm.push_back(quantise(buffer.left[i]));
    pcm.push_back(quantise(buffer.right[i]));
  }
  return pcm;
}

namespace {
// WAV is little-endian whatever the host is.
void put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}
}  // namespace

bool writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& interleavedStereo) {
  constexpr std::uint16_t kChannels = 2;
  constexpr std::uint16_t kBits = 16;
  const auto dataBytes = static_cast<std::uint32_t>(interleavedStereo.size() * sizeof(std::int16_t));

  std::string bytes;
  bytes.reserve(44 + dataBytes);
  bytes += "RIFF";
  // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
  put32(bytes, 36 + dataBytes);
  bytes += "WAVEfmt ";
  put32(bytes, 16);
  put16(bytes, 1);  // PCM
  put16(bytes, kChannels);
  put32(bytes, kSampleRate);
  put32(bytes, kSampleRate * kChannels * kBits / 8);
  put16(bytes, kChannels * kBits / 8);
  put16(bytes, kBits);
  bytes += "data";
  put32(bytes, dataBytes);
  for (std::int16_t s : interleavedStereo) put16(bytes, static_cast<std::uint16_t>(s));

  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) return false;
  }
  // The inner scope has closed the stream by now, so all data is flushed before the rename
  // replaces any earlier file.
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

}  // namespace sfxgen
