#pragma once
// Where on a figure each category's item sits, on the 640 x 1600 canvas every body and item
// picture shares (from its top left): the dress-up screen's sparkle of putting an item on
// comes from there.
#include <string_view>

#include "engine/core/math.h"

namespace game {

// The category's spot; the middle of the figure for a category it does not know.
engine::Vec2 itemSpot(std::string_view category);

}  // namespace game
