/*
 * Makes sprites from fixed art paths, building a new list at each call; portrait i comes from the
 * file numbered i.
 */
#include "game/scenes/character_art.h"

#include <string>

namespace game {

std::vector<engine::SpriteRef> characterPortraits() {
  std::vector<engine::SpriteRef> out;
  for (int i = 0; i < kCharacterCount; ++i)
    out.push_back(engine::makeSprite("art/characters/portrait_" + std::to_string(i) + ".svg", {600, 720}));
  return out;
}

std::vector<engine::SpriteRef> eventPictures() {
  std::vector<engine::SpriteRef> out;
  // The order of these names decides the index of each picture, so inserting one in the middle
  // shifts all that follow.
  for (const char* e :
       {"gala", "beach", "prom", "red_carpet", "winter_ball", "garden_party", "fashion_week", "under_the_sea"})
    out.push_back(engine::makeSprite(std::string("art/events/event_") + e + ".svg", {640, 400}));
  return out;
}

engine::SpriteRef mysteryPortrait() { return engine::makeSprite("art/characters/mystery.svg", {600, 720}); }

}  // namespace game
