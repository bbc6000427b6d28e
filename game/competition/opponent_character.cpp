/*
 * Picks a random outfit from lists of images, one list per category. onStart runs the Show methods
 * one after another, and each hands its category id and list to dress, which switches the whole
 * list off and then one image on. In dress the id only names the category in the log, while
 * imagesOf uses the same ids to find a list through a table of member pointers.
 */
#include "game/competition/opponent_character.h"

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace game {
namespace {

// Pairs an id with a pointer to member, so the table names a list without needing an object and
// one constant copy serves every instance.
struct Category {
  std::string_view id;
  Opponent_Character::Images Opponent_Character::*list;
};

constexpr Category kCategories[] = {
    {"Glasses", &Opponent_Character::AllGlasses},
    {"Bags", &Opponent_Character::AllBags},
    {"Bindiya", &Opponent_Character::AllBindiya},
    {"Dress", &Opponent_Character::AllDress},
    {"Earring", &Opponent_Character::AllEarring},
    {"Mask", &Opponent_Character::AllMask},
    {"Necklace", &Opponent_Character::AllNecklace},
    {"Shoes", &Opponent_Character::AllShoes},
    {"Accessories", &Opponent_Character::AllAccessories},
    {"Hair", &Opponent_Character::AllHair},
    {"Lens", &Opponent_Character::AllLens},
    {"Blush", &Opponent_Character::AllBlush},
    {"Leshes", &Opponent_Character::AllLeshes},
    {"Liner", &Opponent_Character::AllLiner},
    {"Eyebow", &Opponent_Character::AllEyebow},
    {"Eyesheds", &Opponent_Character::AllEyesheds},
    {"Lipstick", &Opponent_Character::AllLipstick},
};

}  // namespace

// Linear search with an exact, case-sensitive match: "Hair" gives the address of AllHair, "hair"
// gives null. The result points into this component, so it must not outlive it.
Opponent_Character::Images* Opponent_Character::imagesOf(std::string_view category) {
  for (const auto& c : kCategories)
    if (c.id == category) return &(this->*c.list);
  return nullptr;
}

void Opponent_Character::onStart() {
  ShowAccessories();
  ShowBags();
  ShowBindiya();
  ShowBlush();
  ShowDress();
  ShowEarring();
  ShowEyebow();
  ShowEyesheds();
  ShowGlasses();
  ShowHair();
  ShowLens();
  ShowLeshes();
  ShowLiner();
  ShowLipstick();
  ShowNecklace();
  ShowShoes();
}

void Opponent_Character::dress(std::string_view category, Images& list) {
  // Returning here also keeps n - 1 below from becoming -1.
  if (list.empty()) {
    engine::logError("The opponent has no {} items to choose from: that category stays as it is", category);
    return;
  }
  // Everything goes off first, since more than one image may be active beforehand. Empty handles
  // are skipped.
  for (auto& image : list)
    if (image) image->object().setActive(false);
  // The last entry is never drawn: the range ends one short of the list, and one entry yields 0.
  const int n = static_cast<int>(list.size());
  // With 5 images the bounds are 0 and 4, so pick is 0 to 3.
  const int pick = runtime().random().range(0, n - 1);
  // If the drawn handle is empty the category ends with nothing shown, because the rest is already
  // off.
  if (auto& image = list[static_cast<std::size_t>(pick)]) image->object().setActive(true);
}

void Opponent_Character::ShowGlasses() { dress("Glasses", AllGlasses); }
void Opponent_Character::ShowBags() { dress("Bags", AllBags); }
void Opponent_Character::ShowBindiya() { dress("Bindiya", AllBindiya); }
void Opponent_Character::ShowDress() { dress("Dress", AllDress); }
void Opponent_Character::ShowEarring() { dress("Earring", AllEarring); }
void Opponent_Character::ShowMask() { dress("Mask", AllMask); }
void Opponent_Character::ShowNecklace() { dress("Necklace", AllNecklace); }
void Opponent_Character::ShowShoes() { dress("Shoes", AllShoes); }
void Opponent_Character::ShowAccessories() { dress("Accessories", AllAccessories); }
void Opponent_Character::ShowHair() { dress("Hair", AllHair); }
void Opponent_Character::ShowLens() { dress("Lens", AllLens); }
void Opponent_Character::ShowBlush() { dress("Blush", AllBlush); }
void Opponent_Character::ShowLeshes() { dress("Leshes", AllLeshes); }
void Opponent_Character::ShowLiner() { dress("Liner", AllLiner); }
void Opponent_Character::ShowEyebow() { dress("Eyebow", AllEyebow); }
void Opponent_Character::ShowLipstick() { dress("Lipstick", AllLipstick); }
void Opponent_Character::ShowEyesheds() { dress("Eyesheds", AllEyesheds); }

}  // namespace game
