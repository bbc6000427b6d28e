#pragma once
// The support screen's address check. It accepts exactly what the game's original pattern accepted
// under the .NET engine it was written for, on UTF-16 code units:
//   ^([\w\.\-]+)@([\w\-]+)((\.(\w){2,3})+)$
// with \w as the Unicode letters, non-spacing marks, decimal digits and connector punctuation.
// Two differences, both refusals: an address ending in a line feed (which .NET's $ lets through)
// and text that is not valid UTF-8.
#include <cstddef>
#include <string_view>

namespace game {

inline constexpr std::size_t kMaxAddressBytes = 254;
inline constexpr std::size_t kMaxLocalPartBytes = 64;

bool matchesEmailPattern(std::string_view address);

}  // namespace game
