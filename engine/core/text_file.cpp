/*
 * Reads a file in chunks into a string, refusing it once it passes the size bound, and strips a
 * leading byte-order mark from the result. Each failure returns nothing and puts the reason in
 * `error`.
 */
#include "engine/core/text_file.h"

#include <fstream>
#include <system_error>

namespace engine {

std::string_view withoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (text.substr(0, kMark.size()) == kMark) text.remove_prefix(kMark.size());
  return text;
}

std::optional<std::string> readTextFile(const std::filesystem::path& file, std::string& error, std::size_t maxBytes) {
  std::error_code ec;
  const auto type = std::filesystem::status(file, ec).type();
  if (type == std::filesystem::file_type::not_found) {
    error = file.string() + " does not exist";
    return std::nullopt;
  }
  if (type == std::filesystem::file_type::directory) {
    error = file.string() + " is a directory";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + " could not be read";
    return std::nullopt;
  }
  std::string text;
  char chunk[16384];
  while (in) {
    in.read(chunk, sizeof chunk);
    // The last read usually comes up short and fails the stream, yet its bytes count, so gcount()
    // decides how much to keep.
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
    // Checked after each chunk, so an endless source is stopped at most one chunk past the bound.
    // Exactly maxBytes is accepted.
    if (text.size() > maxBytes) {
      error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
      return std::nullopt;
    }
  }
  if (in.bad()) {
    error = file.string() + " could not be read";
    return std::nullopt;
  }
  return std::string(withoutByteOrderMark(text));
}

}  // namespace engine
