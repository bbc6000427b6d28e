/*
 * Supplies the default behaviour that platforms inherit, and the checks on addresses and paths
 * that leave the game. The coordinate conversions flip y between design space and the window,
 * using only the scale from pixelsPerUnit and no bar offsets. Textures are plain in-memory objects
 * that uploads write into. The free functions keep no state: isOpenableUrl ends by calling
 * isValidUtf8, while shareablePath yields an absolute path of the kind fileUrl expects.
 */
#include "engine/platform/platform.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr float kDesignHeight = 1920;
}

Vec2 Platform::screenToDesign(Vec2 screen) const {
  // A scale of zero or less is replaced by 1 to avoid dividing by zero. At 0.5, screen (270, 480)
  // gives design (540, 960).
  const float s = pixelsPerUnit() > 0 ? pixelsPerUnit() : 1.0f;
  return {screen.x / s, kDesignHeight - screen.y / s};
}

Vec2 Platform::designToScreen(Vec2 design) const {
  const float s = pixelsPerUnit();
  return {design.x * s, (kDesignHeight - design.y) * s};
}

TextureRef Platform::createTexture(int width, int height) { return std::make_shared<Texture>(width, height); }

void Platform::uploadTexture(Texture& texture, const TexelRect& rect, const std::uint8_t* source) {
  texture.write(rect, source);
}

TextureRef Platform::readPicture(const std::string& path, int) {
  logError("picture \"{}\" not read: this platform reads no pictures", path);
  return nullptr;
}

bool isOpenableUrl(std::string_view url) {
  std::string lower(url.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string_view rest;
  if (lower.rfind("https://", 0) == 0) rest = url.substr(8);
  else if (lower.rfind("http://", 0) == 0) rest = url.substr(7);
  else return false;
  if (rest.empty() || rest.front() == '/') return false;
  // Control characters or spaces could smuggle arguments to the system's opener.
  if (std::any_of(rest.begin(), rest.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; })) return false;
  return isValidUtf8(rest);
}

// Walks the text one character at a time: the lead byte gives the number of continuation bytes,
// each of which adds six bits to the code point. For c3 a9, the lead leaves 3 and the next byte
// makes (3 << 6) | 0x29 = 0xe9. Empty text is valid.
bool isValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t len = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xc2 && c <= 0xdf) {
      len = 1, cp = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
      len = 2, cp = c & 0x0f;
    } else if (c >= 0xf0 && c <= 0xf4) {
      len = 3, cp = c & 0x07;
    } else {
      return false;  // a continuation byte first, an overlong lead (c0, c1) or beyond f4
    }
    for (std::size_t k = 1; k <= len; ++k) {
      // The text ends in the middle of a character.
      if (i + k >= text.size()) return false;
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3f);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if ((len == 2 && cp < 0x800) || (len == 3 && (cp < 0x10000 || cp > 0x10ffff)) || (cp >= 0xd800 && cp <= 0xdfff))
      return false;
    i += len + 1;
  }
  return true;
}

std::string fileUrl(const std::filesystem::path& absolutePath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : absolutePath.generic_string()) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 0xf];
    }
  }
  return url;
}

std::filesystem::path shareablePath(const std::filesystem::path& file) {
  std::error_code ec;
  // canonical fails for a path that does not exist, and the error code form reports that without
  // throwing. Testing the resolved path then turns away directories, including those reached
  // through a link.
  auto resolved = std::filesystem::canonical(file, ec);
  if (ec || !std::filesystem::is_regular_file(resolved, ec)) return {};
  return resolved;
}

}  // namespace engine
