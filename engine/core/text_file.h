#pragma once
// Reading a whole text file given from outside (a script, a settings file): only a regular file
// (after following links), with a size bound, so neither a pipe nor a device can hold the start.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kMaxTextFileBytes = 1 << 20;

// True for a regular file, links followed. Otherwise false, with `error` naming the file and the
// reason (missing, a folder, a pipe or another kind of file, unreadable). Fonts are checked so too.
bool isRegularFile(const std::filesystem::path& file, std::string& error);

// The file's text without a UTF-8 byte-order mark. Nothing, with `error` naming the file and the
// reason (as isRegularFile, or too large), when it cannot be used.
std::optional<std::string> readTextFile(const std::filesystem::path& file, std::string& error,
                                        std::size_t maxBytes = kMaxTextFileBytes);

// Drops a UTF-8 byte-order mark at the start of `text`.
std::string_view withoutByteOrderMark(std::string_view text);

}  // namespace engine
