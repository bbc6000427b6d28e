/*
 * Groups the dress-up item names by category in tables fixed at compile time. Each category has
 * its own array of names, and the table at the end pairs an id with a view of that array. A reader
 * walks kCatalogueCategories and then the items of each entry; price, score and lock state are not
 * held here but in ItemData.
 */
#pragma once
#include <span>
#include <string_view>

namespace game {

// Owns nothing: both members are views. The entries below stay valid for the whole run because
// they point at string literals and namespace-scope arrays; one built from temporary strings would
// dangle.
struct CatalogueCategory {
  std::string_view id;
  // Takes its length from the array it is made from, so adding a name to a list needs no count
  // changed elsewhere.
  std::span<const std::string_view> items;
};

// In this and the following lists a name must match the catalogue's ItemName exactly, including
// case and spaces, for findItem to find it. Names should also stay unique across categories, since
// the unlock state is stored under the bare name. Renaming an item therefore leaves an earlier
// purchase under the old key.
inline constexpr std::string_view kGlassesItems[] = {
    "Round Reading Glasses",
    "Cat Eye Glasses",
    "Aviator Sunglasses",
    "Heart Shades",
    "Crystal Rim Glasses",
    "Golden Butterfly Shades",
};
inline constexpr std::string_view kBagsItems[] = {
    "Canvas Tote",
    "Denim Shoulder Bag",
    "Pearl Clutch",
    "Quilted Chain Bag",
    "Velvet Evening Purse",
    "Diamond Minaudiere",
};
inline constexpr std::string_view kBindiyaItems[] = {
    "Red Dot Bindi",
    "Crescent Moon Bindi",
    "Teardrop Bindi",
    "Lotus Bindi",
    "Ruby Cluster Bindi",
    "Bridal Kundan Bindi",
};
inline constexpr std::string_view kDressItems[] = {
    "Floral Sundress",
    "Denim Pinafore",
    "Polka Dot Skater Dress",
    "Rose Satin Gown",
    "Emerald Lehenga",
    "Starlight Ball Gown",
};
inline constexpr std::string_view kEarringItems[] = {
    "Silver Studs",
    "Gold Hoops",
    "Pearl Drops",
    "Tassel Earrings",
    "Chandelier Earrings",
    "Sapphire Jhumkas",
};
inline constexpr std::string_view kMaskItems[] = {
    "Lace Masquerade Mask",
    "Feather Mask",
    "Cat Mask",
    "Butterfly Mask",
    "Venetian Gold Mask",
    "Peacock Jewel Mask",
};
inline constexpr std::string_view kNecklaceItems[] = {
    "Beaded Choker",
    "Heart Locket",
    "Pearl Strand",
    "Layered Gold Chains",
    "Emerald Pendant",
    "Royal Diamond Collar",
};
inline constexpr std::string_view kShoesItems[] = {
    "White Sneakers",
    "Ballet Flats",
    "Strappy Sandals",
    "Red Pumps",
    "Glitter Heels",
    "Glass Slippers",
};
inline constexpr std::string_view kAccessoriesItems[] = {
    "Hair Bow",
    "Silk Scarf",
    "Flower Crown",
    "Charm Bracelet",
    "Jeweled Tiara",
    "Diamond Cuff",
};
inline constexpr std::string_view kHairItems[] = {
    "Messy Bun",
    "Sleek Ponytail",
    "Beach Waves",
    "Braided Crown",
    "Hollywood Curls",
    "Rainbow Mermaid Hair",
};
inline constexpr std::string_view kLensItems[] = {
    "Hazel Lens",
    "Honey Lens",
    "Grey Lens",
    "Ocean Blue Lens",
    "Violet Lens",
    "Emerald Green Lens",
};
inline constexpr std::string_view kBlushItems[] = {
    "Peach Blush",
    "Rose Blush",
    "Coral Blush",
    "Berry Blush",
    "Shimmer Pink Blush",
    "Gold Glow Blush",
};
// The id paired with this list is "Leshes", so code comparing ids needs that spelling and not the
// one in the item names.
inline constexpr std::string_view kLeshesItems[] = {
    "Natural Lashes",
    "Curled Lashes",
    "Wispy Lashes",
    "Volume Lashes",
    "Doll Lashes",
    "Glitter Tipped Lashes",
};
inline constexpr std::string_view kLinerItems[] = {
    "Thin Black Liner",
    "Brown Smudge Liner",
    "Classic Wing Liner",
    "Navy Liner",
    "Double Wing Liner",
    "Gold Glitter Liner",
};
inline constexpr std::string_view kEyebowItems[] = {
    "Soft Arch Brows",
    "Straight Brows",
    "Feathered Brows",
    "Bold Brows",
    "Laminated Brows",
    "Sculpted Arch Brows",
};
inline constexpr std::string_view kEyeshedsItems[] = {
    "Nude Shadow",
    "Peach Shadow",
    "Smoky Grey Shadow",
    "Plum Shadow",
    "Sunset Glitter Shadow",
    "Galaxy Shimmer Shadow",
};
inline constexpr std::string_view kLipstickItems[] = {
    "Nude Lipstick",
    "Coral Lipstick",
    "Pink Gloss",
    "Classic Red Lipstick",
    "Berry Matte Lipstick",
    "Diamond Gloss Lipstick",
};

// A new category needs both an array above and a row here; without the row, a walk over this table
// does not reach it. The arrays must come first because the rows refer to them.
inline constexpr CatalogueCategory kCatalogueCategories[] = {
    {"Glasses", kGlassesItems},
    {"Bags", kBagsItems},
    {"Bindiya", kBindiyaItems},
    {"Dress", kDressItems},
    {"Earring", kEarringItems},
    {"Mask", kMaskItems},
    {"Necklace", kNecklaceItems},
    {"Shoes", kShoesItems},
    {"Accessories", kAccessoriesItems},
    {"Hair", kHairItems},
    {"Lens", kLensItems},
    {"Blush", kBlushItems},
    {"Leshes", kLeshesItems},
    {"Liner", kLinerItems},
    {"Eyebow", kEyebowItems},
    {"Eyesheds", kEyeshedsItems},
    {"Lipstick", kLipstickItems},
};

}  // namespace game
