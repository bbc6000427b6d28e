// The catalogue's JSON: any text either parses to records that keep the catalogue's promises or is
// refused; nothing in between crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/state/catalogue.h"
#include "game/state/pref_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto items = game::parseCatalogue(text);
  if (!items) return 0;
  for (const game::ItemData& item : *items) {
    // A negative price would pay the player for an unlock; a stored key as a name would clobber it.
    if (item.requiredGems < 0) std::abort();
    if (!item.ItemName) continue;
    if (game::keys::isReservedKeyName(*item.ItemName)) std::abort();
    const auto found = game::findItem(*items, *item.ItemName);
    if (!found || found->ItemName != item.ItemName) std::abort();
  }
  return 0;
}
