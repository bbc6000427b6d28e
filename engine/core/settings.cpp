/*
 * Parses `key = value` text into a map and answers lookups, asking the environment first on every
 * read. Files are loaded through the same text parser, whose result tells the file loader whether
 * the permissions need checking. Values stay text until a number is asked for, and the caller's
 * fallback stands in when the conversion fails.
 */
#include "engine/core/settings.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/text_file.h"

namespace engine {
namespace {
std::string trim(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}
}  // namespace

bool Settings::loadFile(const std::filesystem::path& file) {
  std::string error;
  const std::optional<std::string> text = readTextFile(file, error);
  if (!text) {
    logWarning("settings file {}", error);
    return false;
  }
  const bool holdsSecret = loadText(*text, file.string());
  if (holdsSecret) {
    std::error_code ec;
    const auto perms = std::filesystem::status(file, ec).permissions();
    using P = std::filesystem::perms;
    if (!ec && (perms & (P::group_read | P::others_read | P::group_write | P::others_write)) != P::none)
      logWarning("settings file {} holds a password but other users can read it; restrict it to its owner (chmod 600)",
                 file.string());
  }
  return true;
}

bool Settings::loadText(std::string_view text, std::string_view origin) {
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  bool holdsSecret = false;
  while (std::getline(in, line)) {
    ++number;
    const std::string t = trim(line);
    // A '#' starts a comment only at the beginning of a line: `a = b # c` stores "b # c".
    if (t.empty() || t[0] == '#') continue;
    // The first '=' splits the line, so a value may contain more of them: `a = b=c` stores "b=c".
    const auto eq = t.find('=');
    if (eq == std::string::npos) {
      logWarning("settings file {} line {}: no '=' (ignored)", origin, number);
      continue;
    }
    std::string key = trim(std::string_view(t).substr(0, eq));
    std::string value = trim(std::string_view(t).substr(eq + 1));
    if (isSecretKey(key) && !value.empty()) holdsSecret = true;
    // Assigned rather than inserted, so the last line with a given key wins.
    values_[std::move(key)] = std::move(value);
  }
  return holdsSecret;
}

bool Settings::isSecretKey(std::string_view key) {
  auto endsWith = [&](std::string_view tail) {
    return key.size() >= tail.size() && key.substr(key.size() - tail.size()) == tail;
  };
  // The match is case-sensitive and on the ending alone: "db.password" counts, "db.Password" does
  // not.
  return endsWith("password") || endsWith("secret");
}

std::optional<std::string> Settings::fromEnvironment(std::string_view key) const {
  // For example, "net.max-rate" is looked up as GLAM_NET_MAX_RATE; dots and dashes both become
  // underscores, so "a.b" and "a-b" share one variable.
  std::string name = "GLAM_";
  for (char c : key)
    name += (c == '.' || c == '-') ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // A variable that is set but empty still counts and hides the value from the map.
  if (const char* v = std::getenv(name.c_str())) return std::string(v);
  return std::nullopt;
}

std::string Settings::get(std::string_view key, std::string_view fallback) const {
  if (auto env = fromEnvironment(key)) return *env;
  auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

double Settings::getNumber(std::string_view key, double fallback) const {
  const std::string v = get(key);
  // A missing key and an empty value both take the fallback without a warning.
  if (v.empty()) return fallback;
  char* end = nullptr;
  // `end` marks where parsing stopped: "12px" leaves "px" and is refused, while "inf" is accepted.
  const double d = std::strtod(v.c_str(), &end);
  // Not-a-number would pass every range check a caller makes (each comparison is false).
  if (end == v.c_str() || *end != '\0' || std::isnan(d)) {
    logWarning("setting {} = '{}' is not a number; using {}", key, v, fallback);
    return fallback;
  }
  return d;
}

}  // namespace engine
