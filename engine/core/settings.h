#pragma once
// Settings read at start: `key = value` lines, `#` comments. Later files override earlier ones;
// a key may also come from the environment (GLAM_ + key in upper case, dots as underscores),
// which is how secrets are meant to arrive.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Settings {
 public:
  // Merges a file in; false (and a warning) when it cannot be read, is a folder or is larger
  // than the text-file bound. A file that holds a secret (a key ending in "password" or
  // "secret") and that other users may read is warned about.
  bool loadFile(const std::filesystem::path& file);
  // Merges settings text in; `origin` names it in warnings. True when it holds a non-empty secret.
  bool loadText(std::string_view text, std::string_view origin);
  void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
  std::string get(std::string_view key, std::string_view fallback = "") const;
  double getNumber(std::string_view key, double fallback) const;
  static bool isSecretKey(std::string_view key);

 private:
  std::optional<std::string> fromEnvironment(std::string_view key) const;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
