// The stored expiry of a timed unlock: text read back from the store may be anything. It reads as a
// moment that writes back as the same text, or as nothing; the countdown shown from it never
// overflows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/date_text.h"
#include "game/dressup/item_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto moment = engine::parseDateTime(text);
  if (!moment) return 0;
  const std::string again = engine::formatDateTime(*moment);
  const bool utcSpelledOtherwise = text.back() == 'Z' || text.ends_with("-00:00");
  if (!utcSpelledOtherwise && again != text) std::abort();
  if (!engine::parseDateTime(again)) std::abort();
  // The countdown as the dress-up screen computes it, against a fixed present.
  const engine::ZonedDateTime now{{2026, 12, 23, 21, 59, 32, 0}, 3600};
  const double left = static_cast<double>(engine::utcTicks(*moment) - engine::utcTicks(now)) / 1e7;
  if (left > 0) (void)game::countdownText(left);
  return 0;
}
