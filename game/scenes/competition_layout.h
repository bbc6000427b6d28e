#pragma once
// The judging's pieces on the dress-up screen: countdown, score window, winner banner, result
// panel, trophy, flying gem, final button bar and the result card. The dress-up screen's file
// lays out the characters and its own controls and hands them over here.
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class Competition;

struct CompetitionStageLinks {
  // The two characters are the first two children of one parent (the markers are added after
  // them), so the staging's sibling order is only their order against each other. The
  // character's rectangle is its body's: the result card fits it by that.
  engine::SceneObject* player = nullptr;
  engine::SceneObject* opponent = nullptr;
  engine::Button* submit = nullptr;
  engine::Button* previewBack = nullptr;
  engine::SceneObject* gems = nullptr;       // the screen's gem counter; its child "Text" shows the count
  engine::SceneObject* gemsInPos = nullptr;  // where the counter rests
  engine::Image* background = nullptr;       // the screen's background, behind the result card
  // The screen's own markers for the characters' places, when it has them; otherwise they are
  // made under the characters' parent at the positions below.
  engine::SceneObject* leftMarker = nullptr;
  engine::SceneObject* rightMarker = nullptr;
  engine::SceneObject* centerMarker = nullptr;
  engine::Vec2 leftPos{-250, -80};
  engine::Vec2 rightPos{250, -80};
  engine::Vec2 centerPos{0, -80};
};

// Adds the judging's objects to `canvas` (on top of what it holds) and the Competition component
// to it, wired to `links`. The item lists are the caller's to fill.
Competition& buildCompetitionStage(engine::SceneObject& canvas, const CompetitionStageLinks& links);

}  // namespace game
