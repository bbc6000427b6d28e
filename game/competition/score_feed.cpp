#include "game/competition/score_feed.h"

#include <algorithm>

#include "engine/motion/tweens.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scenes/authoring.h"

namespace game {

namespace a = authoring;

void ScoreFeed::addScore(const std::string& itemName, int points) {
  add(itemName + "  +" + std::to_string(std::max(0, points)), true);
}

void ScoreFeed::addEmpty(const std::string& text) { add(text, false); }

void ScoreFeed::add(std::string text, bool scored) {
  shown_.push_back(text);
  std::erase_if(live_, [](const Live& l) { return !l.line || !l.line->activeSelf(); });
  auto& tweens = runtime().tweens();
  const float baseY = object().worldPosition().y;
  for (Live& l : live_) {
    l.y += pitch;
    tweens.moveY(*l.line, baseY + l.y, kRiseSeconds).setEase(engine::Ease::OutSine);
  }
  // The oldest go early once the feed is full, so it never climbs over the character's head.
  const int extra = static_cast<int>(live_.size()) + 1 - mostShown;
  for (int i = 0; i < extra; ++i) startSequence(LineLife(live_[static_cast<std::size_t>(i)].line, 0));

  auto& line = a::image(object(), "Line" + std::to_string(shown_.size()), "competition/score_pill.svg",
                        {0, -pitch / 2}, lineSize);
  line.raycastTarget = false;
  if (!scored) line.color = engine::Color{1, 1, 1, 0.75f};
  const engine::Color ink = scored ? engine::Color::rgb(0xffcb4f) : engine::Color::rgb(0xe9d7f2);
  auto& label = a::label(line.object(), "Text", std::move(text), {0, 2}, {lineSize.x - 40, lineSize.y - 8}, 36, ink);
  label.outlineColor = engine::Color::rgb(a::palette::kDeepPlum);
  label.outlineWidth = 3;
  auto& group = line.object().add<engine::CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  engine::fadeTo(group, 1, kRiseSeconds);
  tweens.moveY(line.object(), baseY, kRiseSeconds).setEase(engine::Ease::OutSine);
  live_.push_back({line.object().handle(), 0});
  startSequence(LineLife(line.object().handle(), kShowSeconds));
}

engine::Sequence ScoreFeed::LineLife(engine::Handle<engine::SceneObject> line, double after) {
  if (after > 0) co_await engine::wait(after);
  auto* group = line ? line->get<engine::CanvasGroup>() : nullptr;
  if (!group) co_return;
  co_await engine::fadeTo(*group, 0, kFadeSeconds);
  if (line) line->setActive(false);
}

}  // namespace game
