#pragma once
// Files the game carries (art, text), found by a path relative to a list of asset folders.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets {
 public:
  explicit Assets(std::vector<std::filesystem::path> roots);  // searched in order

  // The first root holding the file, e.g. find("art/ui/gem.svg"). A path that is absolute or has a
  // ".." component is refused with a warning.
  std::optional<std::filesystem::path> find(std::string_view relativePath) const;

  // A text resource by name: "GameData" is the first of text/GameData.json, text/GameData.txt and
  // text/GameData, read whole.
  std::optional<std::string> readText(std::string_view name) const;

  const std::vector<std::filesystem::path>& roots() const;

 private:
  std::vector<std::filesystem::path> roots_;
};

// A relative path that stays below whatever folder it is joined to: not empty, not absolute, no "..".
bool isContainedRelativePath(std::string_view relativePath);

}  // namespace engine
