/*
 * Turns the catalogue's JSON text into ItemData records and finds them by name. loadCatalogue
 * fetches the text and hands it to parseCatalogue, which has readRecord judge each element. A
 * fault in the document as a whole yields nothing and leaves the caller's list alone, while a
 * fault in one element costs only that element.
 */
#include "game/state/catalogue.h"

#include <limits>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/state/pref_keys.h"

namespace game {
namespace {

using nlohmann::json;

// Reads an integer member into a 32-bit field; the reason is set when the member cannot be one.
bool readInt32(const json& value, int32_t& into, std::string& reason) {
  // A number written as 5.0 parses as floating point, so it is refused although its value is
  // whole.
  if (!value.is_number_integer()) {
    reason = "is not an integer";
    return false;
  }
  // The parser keeps non-negative integers as unsigned. Read as int64_t, 18446744073709551615
  // would turn into -1 and pass the range check below, so these are compared as uint64_t first.
  if (value.is_number_unsigned()) {
    const auto v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      reason = "is outside 32 bits";
      return false;
    }
    into = static_cast<int32_t>(v);
    return true;
  }
  const auto v = value.get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    reason = "is outside 32 bits";
    return false;
  }
  into = static_cast<int32_t>(v);
  return true;
}

// One element as a record; nothing (with the reason) when it cannot be one.
std::optional<ItemData> readRecord(const json& element, std::string& reason) {
  if (!element.is_object()) {
    reason = std::string("is a JSON ") + element.type_name() + ", not an object";
    return std::nullopt;
  }
  ItemData item;
  // A member the record lacks keeps its ItemData default, and a member with an unknown name is
  // ignored.
  for (const auto& [member, value] : element.items()) {
    std::string problem;
    if (member == "ItemName") {
      // null is the field's own default, so it reads as an absent name.
      if (value.is_string()) {
        item.ItemName = value.get<std::string>();
      } else if (!value.is_null()) {
        problem = "is not a string";
      }
    } else if (member == "IsLock") {
      if (value.is_boolean()) {
        item.IsLock = value.get<bool>();
      } else {
        problem = "is not true or false";
      }
    } else if (member == "score") {
      // A negative score is allowed: judging counts it as nothing.
      readInt32(value, item.score, problem);
    } else if (member == "requiredGems") {
      // A negative price would pay the player for unlocking.
      if (readInt32(value, item.requiredGems, problem) && item.requiredGems < 0) problem = "is negative";
    }
    if (!problem.empty()) {
      reason = "member \"" + member + "\" " + problem;
      return std::nullopt;
    }
  }
  // Buying an item writes a string under its name, so one called "TOTAL_GEMS" would overwrite the
  // player's balance.
  if (item.ItemName && keys::isReservedKeyName(*item.ItemName)) {
    reason = "ItemName \"" + *item.ItemName + "\" is one of the game's stored keys";
    return std::nullopt;
  }
  return item;
}

}  // namespace

std::optional<std::vector<ItemData>> parseCatalogue(std::string_view text) {
  json document;
  try {
    document = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    engine::logError("Catalogue: the text is not valid JSON ({}); keeping the previous catalogue", e.what());
    return std::nullopt;
  }
  if (!document.is_array()) {
    engine::logError("Catalogue: expected a JSON array, found a JSON {}; keeping the previous catalogue",
                     document.type_name());
    return std::nullopt;
  }
  // An empty array is a success: it gives an empty list, which replaces the old catalogue.
  std::vector<ItemData> items;
  items.reserve(document.size());
  std::unordered_set<std::string> names;
  // The index counts positions in the document, skipped elements included, so a logged number
  // still points at the right element.
  for (size_t index = 0; index < document.size(); ++index) {
    std::string reason;
    std::optional<ItemData> item = readRecord(document[index], reason);
    if (!item) {
      engine::logError("Catalogue: element {} skipped: {}", index, reason);
      continue;
    }
    if (!item->ItemName) {
      // Nameless and repeated records draw a warning but stay in the list; findItem passes over
      // them.
      engine::logWarning("Catalogue: element {} has no ItemName and can never be found", index);
    } else if (!names.insert(*item->ItemName).second) {
      engine::logWarning("Catalogue: element {} repeats the name \"{}\"; the first one is used", index,
                         *item->ItemName);
    }
    items.push_back(std::move(*item));
  }
  return items;
}

bool loadCatalogue(const engine::Assets& assets, std::vector<ItemData>& into) {
  const std::optional<std::string> text = assets.readText(kCatalogueResource);
  if (!text) {
    engine::logError("Catalogue: text resource \"{}\" not found; keeping the previous catalogue", kCatalogueResource);
    return false;
  }
  std::optional<std::vector<ItemData>> items = parseCatalogue(*text);
  if (!items) return false;
  // Assigned only after parsing has succeeded, which is what lets a failed reload keep the old
  // records.
  into = std::move(*items);
  return true;
}

std::optional<ItemData> findItem(const std::vector<ItemData>& catalogue, std::string_view name) {
  for (const ItemData& item : catalogue) {
    // The presence test comes first, so a search for an empty name cannot match a nameless record.
    if (item.ItemName && *item.ItemName == name) return item;
  }
  return std::nullopt;
}

}  // namespace game
