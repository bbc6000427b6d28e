#pragma once
// The judging's running account beside one character: each counted item's name and points, and
// each category left empty, enter at the foot of the feed as the count reaches them and push the
// earlier lines up; a line fades away a few seconds after it came.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

class ScoreFeed : public engine::ComponentOf<ScoreFeed> {
 public:
  ENGINE_COMPONENT(ScoreFeed)
  engine::Vec2 lineSize{440, 58};
  float pitch = 64;
  int mostShown = 7;
  // Lays out a new line under `feed` (half a pitch below it, `lineSize`) and returns it; the feed
  // only moves and fades it. The layout gives it, so the look stays with the other layouts.
  std::function<engine::SceneObject&(ScoreFeed& feed, std::string name, std::string text, bool scored)> makeLine;

  static constexpr double kRiseSeconds = 0.25;
  static constexpr double kShowSeconds = 2.8;
  static constexpr double kFadeSeconds = 0.4;

  // A counted item: "<name> +<points>" in gold.
  void addScore(const std::string& itemName, int points);
  // A category with nothing in it ("No shoes"), in a quieter colour.
  void addEmpty(const std::string& text);
  // Every line this feed has shown, oldest first.
  const std::vector<std::string>& shown() const { return shown_; }

 private:
  void add(std::string text, bool scored);
  engine::Sequence LineLife(engine::Handle<engine::SceneObject> line, double after);

  struct Live {
    engine::Handle<engine::SceneObject> line;
    float y = 0;
  };
  std::vector<Live> live_;
  std::vector<std::string> shown_;
};

}  // namespace game
