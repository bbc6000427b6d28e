#pragma once
// The item catalogue: one record per dress-up item, read from the "GameData" text resource.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/assets.h"

namespace game {

struct ItemData {
  std::optional<std::string> ItemName;  // no name until the record gives one; such a record is never found
  bool IsLock = false;
  int32_t score = 0;
  int32_t requiredGems = 0;
};

// The name of the catalogue's text resource.
inline constexpr std::string_view kCatalogueResource = "GameData";

// Parses a JSON array of records in array order. Nothing when the text is not a JSON array (logged);
// an element that cannot be a record (a negative price among them) is skipped with an
// error naming its index.
std::optional<std::vector<ItemData>> parseCatalogue(std::string_view json);

// Reads and parses "GameData" into `into`, replacing it whole with fresh records. On a missing or
// unparsable resource `into` keeps what it held, the reason is logged, and the result is false.
bool loadCatalogue(const engine::Assets& assets, std::vector<ItemData>& into);

// A copy of the first record, in list order, whose ItemName equals name exactly (case-sensitive).
// A copy, so it stays valid when the menu reloads the catalogue.
std::optional<ItemData> findItem(const std::vector<ItemData>& catalogue, std::string_view name);

}  // namespace game
