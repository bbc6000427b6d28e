#include "game/services/email_address.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "engine/core/log.h"

namespace game {
namespace {

// Spelled out rather than PCRE2's own \w, whose Unicode set differs from .NET's (it takes every
// number, \p{N}, and in this version no marks). \z: no final line feed gets through.
constexpr char kPattern[] =
    R"(^([\p{L}\p{Mn}\p{Nd}\p{Pc}\.\-]+)@([\p{L}\p{Mn}\p{Nd}\p{Pc}\-]+)((\.([\p{L}\p{Mn}\p{Nd}\p{Pc}]){2,3})+)\z)";

struct Compiled {
  pcre2_code* code = nullptr;
  Compiled() {
    int error = 0;
    PCRE2_SIZE offset = 0;
    code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern), PCRE2_ZERO_TERMINATED, PCRE2_UTF, &error, &offset,
                         nullptr);
    if (!code) {
      PCRE2_UCHAR message[256];
      pcre2_get_error_message(error, message, sizeof message);
      engine::logError("address pattern does not compile at {}: {}", offset, reinterpret_cast<const char*>(message));
    }
  }
  ~Compiled() { pcre2_code_free(code); }
};

// A character outside the Basic Multilingual Plane is a surrogate pair in UTF-16, and no class of
// the pattern takes a surrogate. In UTF-8 exactly those characters begin with F0..F4 (F5..FF are
// never valid and fail anyway).
bool hasCharacterBeyondBmp(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0xF0) return true;
  return false;
}

}  // namespace

bool matchesEmailPattern(std::string_view address) {
  static const Compiled compiled;
  if (!compiled.code || hasCharacterBeyondBmp(address)) return false;
  // The mail standard's bounds, in bytes: a longer address breaks the header's line limit and is
  // refused by servers. The pattern allows one '@' only, so the first one ends the local part.
  if (address.size() > kMaxAddressBytes) return false;
  if (const auto at = address.find('@'); at != std::string_view::npos && at > kMaxLocalPartBytes) return false;
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(compiled.code, nullptr);
  if (!data) return false;
  // Invalid UTF-8 makes pcre2_match answer a negative UTF error: a refusal like any other.
  const int rc =
      pcre2_match(compiled.code, reinterpret_cast<PCRE2_SPTR>(address.data()), address.size(), 0, 0, data, nullptr);
  pcre2_match_data_free(data);
  return rc > 0;
}

}  // namespace game
