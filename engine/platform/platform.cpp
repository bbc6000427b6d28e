#include "engine/platform/platform.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace engine {

bool isOpenableUrl(std::string_view url) {
  std::string lower(url.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string_view rest;
  if (lower.rfind("https://", 0) == 0) rest = url.substr(8);
  else if (lower.rfind("http://", 0) == 0) rest = url.substr(7);
  else return false;
  if (rest.empty() || rest.front() == '/') return false;
  // Control characters or spaces could smuggle arguments to the system's opener.
  return std::none_of(rest.begin(), rest.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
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
  auto resolved = std::filesystem::canonical(file, ec);
  if (ec || !std::filesystem::is_regular_file(resolved, ec)) return {};
  return resolved;
}

}  // namespace engine
