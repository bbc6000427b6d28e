// The support screen's address check over arbitrary bytes: an answer, never a crash; whatever it
// accepts has its one '@', no line feed at the end, and fits the standard's lengths.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/services/email_address.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!game::matchesEmailPattern(text)) return 0;
  if (text.find('@') == std::string_view::npos || text.find('@') != text.rfind('@')) std::abort();
  if (text.back() == '\n') std::abort();
  if (text.size() > game::kMaxAddressBytes || text.find('@') > game::kMaxLocalPartBytes) std::abort();
  return 0;
}
