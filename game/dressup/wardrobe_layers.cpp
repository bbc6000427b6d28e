/*
 * Builds the relative paths of the dress-up pictures from a category, an item name or a character
 * number. Categories are only lower-cased, while item names go through itemSlug, so an item's art
 * and its thumbnail share a file name and differ in folder.
 */
#include "game/dressup/wardrobe_layers.h"

#include <cctype>

namespace game {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string itemSlug(std::string_view itemName) {
  std::string out;
  bool gap = false;
  for (char c : itemName) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      if (gap) out += '_';
      gap = false;
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      // The gap is only remembered here and written before the next letter or digit, so "(Hat) 2"
      // becomes "_hat_2".
      gap = true;
    }
  }
  if (gap) out += '_';
  return out;
}

std::string itemArt(std::string_view category, std::string_view itemName) {
  return "dressup/items/" + lower(category) + "/" + itemSlug(itemName) + ".svg";
}

std::string itemThumbArt(std::string_view category, std::string_view itemName) {
  return "dressup/thumbs/" + lower(category) + "/" + itemSlug(itemName) + ".svg";
}

std::string categoryIconArt(std::string_view category) { return "dressup/icons/" + lower(category) + ".svg"; }

std::string bodyArt(int character) { return "dressup/body_" + std::to_string(character) + ".svg"; }

std::string ownHairArt(int character) { return "dressup/hair_" + std::to_string(character) + ".svg"; }

}  // namespace game
