/*
 * Shows the theme that NewMatch left in its static DrawnTheme, read once at start, and later
 * slides the card to its place for the judging.
 */
#include "game/screens/theme_card.h"

#include "engine/motion/tweens.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/new_match.h"

namespace game {

void ThemeCard::onStart() {
  const int drawn = NewMatch::DrawnTheme;
  // shown_ stays -1 on this path, so shownTheme reports no theme for a hidden card.
  if (drawn < 0 || drawn >= static_cast<int>(themePictures.size()) || !themePictures[static_cast<std::size_t>(drawn)]) {
    object().setActive(false);
    return;
  }
  shown_ = drawn;
  const auto i = static_cast<std::size_t>(drawn);
  // Made from the picture's path at this card's own size.
  if (picture) picture->sprite = engine::makeSprite(themePictures[i]->path, picture->object().size());
  if (title) title->text = i < themeTitles.size() ? themeTitles[i] : std::string();
}

void ThemeCard::toJudging() {
  if (!judgingPlace || !object().activeSelf()) return;
  auto& tweens = runtime().tweens();
  tweens.move(object(), judgingPlace->worldPosition(), kMoveSeconds).setEase(engine::Ease::OutSine);
  tweens.scale(object(), judgingPlace->localScale(), kMoveSeconds).setEase(engine::Ease::OutSine);
}

}  // namespace game
