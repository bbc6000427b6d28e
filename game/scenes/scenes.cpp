#include "game/scenes/scenes.h"

namespace game {

void registerScenes(engine::Runtime&) {}

}  // namespace game
