#pragma once
// How a dressed character is stacked, and where each item's pictures live. Every body and item
// picture shares one 640 x 1600 canvas, so the layers line up when drawn at the same rectangle.
#include <string>
#include <string_view>

namespace game {

// Back to front. "body" is the character's own figure with a base look, "hair" the character's
// own hair or the Hair item that replaces it; the rest are the catalogue categories.
inline constexpr std::string_view kWardrobeLayers[] = {
    "body",  "Lens",  "Eyesheds", "Liner", "Leshes",  "Eyebow",      "Blush",   "Lipstick", "Bindiya",
    "Shoes", "Dress", "Necklace", "hair",  "Earring", "Accessories", "Glasses", "Mask",     "Bags",
};
inline constexpr std::string_view kBodyLayer = "body";
inline constexpr std::string_view kHairLayer = "hair";
inline constexpr std::string_view kHairCategory = "Hair";

// The picture canvas every body and item is drawn on, and the face the zoom frames on it.
inline constexpr float kFigureCanvasWidth = 640;
inline constexpr float kFigureCanvasHeight = 1600;
inline constexpr float kFaceCentreX = 320;
inline constexpr float kFaceCentreY = 285;   // from the canvas top
inline constexpr float kFeetBottomY = 1570;  // the soles, from the canvas top

// "Round Reading Glasses" -> "round_reading_glasses": lower case, every run of other characters one '_'.
std::string itemSlug(std::string_view itemName);
// Paths below the art folder.
std::string itemArt(std::string_view category, std::string_view itemName);
std::string itemThumbArt(std::string_view category, std::string_view itemName);
std::string categoryIconArt(std::string_view category);
std::string bodyArt(int character);
std::string ownHairArt(int character);

}  // namespace game
