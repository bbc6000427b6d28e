#pragma once
// The support screen's address check: the game's original pattern
//   ^([\w\.\-]+)@([\w\-]+)((\.(\w){2,3})+)$
// matched by PCRE2 on code points, with \w spelled out as .NET's word characters: the Unicode
// categories L (letters), Mn (non-spacing marks), Nd (decimal digits) and Pc (connector
// punctuation). A character's category comes from the Unicode tables of the PCRE2 in use (10.42
// on Debian 12: Unicode 14.0), so it accepts what .NET's pattern accepts only where .NET's Unicode
// version gives every character the same category; a character new in Unicode 14 (U+0870, a
// letter here) is judged by PCRE2's tables. Beyond the pattern it refuses: any character outside
// the Basic Multilingual Plane (a surrogate pair in .NET's UTF-16, which no class takes), a final
// line feed (which .NET's $ lets through), text that is not valid UTF-8, and an address over 254
// bytes or with more than 64 bytes before the '@' (the mail standard's limits).
#include <cstddef>
#include <string_view>

namespace game {

inline constexpr std::size_t kMaxAddressBytes = 254;
inline constexpr std::size_t kMaxLocalPartBytes = 64;

bool matchesEmailPattern(std::string_view address);

}  // namespace game
