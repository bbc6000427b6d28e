/*
 * Both public methods go through add, which records the text, pushes the live lines up and brings
 * the new one in at the foot. live_ stays oldest first, which the early fade relies on. LineLife
 * hides a line when its time is up, and the next add drops it from live_.
 */
#include "game/competition/score_feed.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/motion/tweens.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

void ScoreFeed::addScore(const std::string& itemName, int points) {
  add(itemName + "  +" + std::to_string(std::max(0, points)), true);
}

void ScoreFeed::addEmpty(const std::string& text) { add(text, false); }

void ScoreFeed::add(std::string text, bool scored) {
  // Recorded before the check for a line maker, so shown() has the text even when no line appears.
  shown_.push_back(text);
  if (!makeLine) {
    engine::logWarning("ScoreFeed {} has no line maker; not showing '{}'", object().name(), text);
    return;
  }
  // Hidden lines go first, so they are neither moved nor counted against mostShown.
  std::erase_if(live_, [](const Live& l) { return !l.line || !l.line->activeSelf(); });
  auto& tweens = runtime().tweens();
  const float baseY = object().worldPosition().y;
  for (Live& l : live_) {
    // y is the target offset, not the current position, so a line pushed again in mid-rise still
    // lands on a whole pitch: 64, 128, 192.
    l.y += pitch;
    tweens.moveY(*l.line, baseY + l.y, kRiseSeconds).setEase(engine::Ease::OutSine);
  }
  // The oldest go early once the feed is full, so it never climbs over the character's head.
  const int extra = static_cast<int>(live_.size()) + 1 - mostShown;
  for (int i = 0; i < extra; ++i) startSequence(LineLife(live_[static_cast<std::size_t>(i)].line, 0));

  engine::SceneObject& line = makeLine(*this, "Line" + std::to_string(shown_.size()), std::move(text), scored);
  auto& group = line.add<engine::CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  engine::fadeTo(group, 1, kRiseSeconds);
  tweens.moveY(line, baseY, kRiseSeconds).setEase(engine::Ease::OutSine);
  live_.push_back({line.handle(), 0});
  startSequence(LineLife(line.handle(), kShowSeconds));
}

engine::Sequence ScoreFeed::LineLife(engine::Handle<engine::SceneObject> line, double after) {
  if (after > 0) co_await engine::wait(after);
  auto* group = line ? line->get<engine::CanvasGroup>() : nullptr;
  if (!group) co_return;
  co_await engine::fadeTo(*group, 0, kFadeSeconds);
  if (line) line->setActive(false);
}

}  // namespace game
