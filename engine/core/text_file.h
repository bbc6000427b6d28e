#pragma once
// Reading a whole text file given from outside (a script, a settings file) with a size bound, so
// a device such as /dev/zero cannot make the start read without end.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kMaxTextFileBytes = 1 << 20;

// The file's text without a UTF-8 byte-order mark. Nothing, with `error` naming the file and the
// reason (missing, a folder, unreadable, too large), when it cannot be used.
std::optional<std::string> readTextFile(const std::filesystem::path& file, std::string& error,
                                        std::size_t maxBytes = kMaxTextFileBytes);

// Drops a UTF-8 byte-order mark at the start of `text`.
std::string_view withoutByteOrderMark(std::string_view text);

}  // namespace engine
