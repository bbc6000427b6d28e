#include "game/dressup/item_spots.h"

#include "game/dressup/wardrobe_layers.h"

namespace game {
namespace {

struct Spot {
  std::string_view category;
  engine::Vec2 at;
};

// Read off the drawn figures: the face centre and the soles are the wardrobe's own marks.
constexpr Spot kSpots[] = {
    {"Hair", {320, 150}},
    {"Accessories", {320, 110}},
    {"Bindiya", {kFaceCentreX, 226}},
    {"Eyebow", {272, 212}},
    {"Eyesheds", {274, 236}},
    {"Leshes", {250, 246}},
    {"Liner", {296, 262}},
    {"Lens", {277, 258}},
    {"Glasses", {kFaceCentreX, 262}},
    {"Mask", {kFaceCentreX, kFaceCentreY}},
    {"Blush", {252, 318}},
    {"Lipstick", {kFaceCentreX, 350}},
    {"Earring", {250, 335}},
    {"Necklace", {320, 470}},
    {"Dress", {320, 780}},
    {"Bags", {470, 900}},
    {"Shoes", {320, kFeetBottomY - 30}},
};

}  // namespace

engine::Vec2 itemSpot(std::string_view category) {
  for (const Spot& s : kSpots)
    if (s.category == category) return s.at;
  return {kFigureCanvasWidth / 2, kFigureCanvasHeight / 2};
}

}  // namespace game
