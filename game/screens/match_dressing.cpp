/*
 * Each tick compares the event card and the match-up block with their resting state and updates
 * the captions to suit. The rival shows a placeholder until one of them changes, then the drawn
 * name, once per enable. Objects tied to the event follow its visibility.
 */
#include "game/screens/match_dressing.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/main_scene.h"

namespace game {

std::vector<std::string> themeTitles() {
  return {"Gala Night",  "Beach Party",  "Prom Night",   "Red Carpet",
          "Winter Ball", "Garden Party", "Fashion Week", "Under the Sea"};
}

void MatchDressing::onEnable() {
  named_ = false;
  if (matchup) matchupAt_ = matchup->anchoredPosition();
  if (rivalName) rivalName->text = kRivalCaption;
  refresh();
}

void MatchDressing::onTick() { refresh(); }

void MatchDressing::refresh() {
  const bool eventShown = event && event->object().activeSelf();
  // The block starts moving, or the event card comes, only once the rival has been drawn.
  if (!named_ && (eventShown || (matchup && matchup->anchoredPosition() != matchupAt_))) {
    named_ = true;
    if (rivalName) rivalName->text = MainScene::levelInfo.OpponentName;
  }
  for (auto& o : withEvent)
    if (o && o->activeSelf() != eventShown) o->setActive(eventShown);
  if (!themeTitle || !event) return;
  std::string title;
  // Pictures and titles pair up by index, compared by path, up to the shorter list; with no match
  // the title is blank.
  for (std::size_t i = 0; i < themePictures.size() && i < themeTitles.size(); ++i)
    if (event->sprite && themePictures[i] && event->sprite->path == themePictures[i]->path) title = themeTitles[i];
  themeTitle->text = title;
}

}  // namespace game
