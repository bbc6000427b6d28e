/*
 * Resolves relative paths against an ordered list of root folders and reads text resources whole.
 * Both lookups check containment before touching the disk, and readText passes each candidate path
 * to find. Refused, missing and unreadable files all give nullopt.
 */
#include "engine/storage/assets.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTextFolder = "text/";
constexpr std::string_view kTextExtensions[] = {".json", ".txt", ""};

// With the error_code overload a failed query counts as no file instead of throwing, so find moves
// on to the next root.
bool isRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

bool isContainedRelativePath(std::string_view relativePath) {
  if (relativePath.empty() || relativePath.find('\0') != std::string_view::npos) return false;
  // Backslashes are separators on some platforms; refusing them keeps one meaning everywhere.
  if (relativePath.find('\\') != std::string_view::npos) return false;
  const fs::path p{std::string(relativePath)};
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Whole components are compared: "a..b" passes, while "a/../b" is refused although it would stay
  // inside.
  for (const fs::path& part : p) {
    if (part == "..") return false;
  }
  return true;
}

Assets::Assets(std::vector<fs::path> roots) : roots_(std::move(roots)) {}

std::optional<fs::path> Assets::find(std::string_view relativePath) const {
  if (!isContainedRelativePath(relativePath)) {
    logWarning("Assets: refused \"{}\": not a path inside the asset folders", relativePath);
    return std::nullopt;
  }
  for (const fs::path& root : roots_) {
    fs::path candidate = root / std::string(relativePath);
    if (isRegularFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Assets::readText(std::string_view name) const {
  // Must precede the prefix: "/x" would become "text//x", which is relative and passes the check
  // in find.
  if (!isContainedRelativePath(name)) {
    logWarning("Assets: refused text resource \"{}\": not a name inside the asset folders", name);
    return std::nullopt;
  }
  // Extension outranks root: a .json in the last root beats a .txt in the first.
  for (std::string_view extension : kTextExtensions) {
    const std::string relative = std::string(kTextFolder).append(name).append(extension);
    const std::optional<fs::path> file = find(relative);
    if (!file) continue;
    std::ifstream in(*file, std::ios::binary);
    std::string text;
    if (in.is_open()) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An unreadable file ends the search; later extensions are not tried.
    if (!in.is_open() || in.bad()) {
      logError("Assets: text resource {} could not be read", file->string());
      return std::nullopt;
    }
    return text;
  }
  return std::nullopt;
}

const std::vector<fs::path>& Assets::roots() const { return roots_; }

}  // namespace engine
