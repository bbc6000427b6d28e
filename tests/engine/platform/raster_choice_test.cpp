/*
 * Checks how chooseRaster picks, for one picture in one frame, between drawing from a raster
 * already held, making a new one, and letting another stand in meanwhile. The tests are tables of
 * Case rows: check() sends each row through choose(), which adds the fixed frame number, and
 * compares the result with the row's expected choice. Fields an expected choice does not name keep
 * their defaults. PrintTo sits in the namespace of RasterChoice because GoogleTest finds it there
 * by argument-dependent lookup.
 */
#include "engine/platform/sdl/raster_choice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace engine::sdl {

// Spelled out when a case fails.
void PrintTo(const RasterChoice& c, std::ostream* os) {
  *os << "{raster " << c.raster << (c.make ? ", make" : "") << ", width " << c.width << (c.exact ? ", exact" : "")
      << (c.standIn ? ", stand-in shown " : "") << (c.standIn ? std::to_string(c.shown) : "")
      << (c.settle ? ", settle" : "") << (c.countsStreak ? ", counts class " + std::to_string(c.sizeClass) : "") << "}";
}

}  // namespace engine::sdl

namespace {

using engine::sdl::chooseRaster;
using engine::sdl::HeldRaster;
using engine::sdl::RasterAsk;
using engine::sdl::RasterChoice;
using engine::sdl::RasterRequest;
using engine::sdl::SizeStreak;

// The frame all cases are asked in. Streaks are written relative to it: last seen at kFrame - 1
// they continue, at kFrame - 2 they have a gap, at kFrame this frame is already counted.
constexpr std::uint64_t kFrame = 10;

// A finished raster whose width is the one asked for; a test that needs the two to differ changes
// asked afterwards.
HeldRaster made(int width) { return {.width = width, .asked = width, .made = true}; }

// Rows are filled by position, so the order of the fields matters. The common ones come first and
// the rest have defaults; a row that needs a late field such as aspect has to spell out those
// before it.
struct Case {
  const char* what;
  RasterRequest request;
  std::vector<HeldRaster> rasters;
  RasterChoice expected;
  std::vector<SizeStreak> streaks = {};
  // Widths that may stand in while the picture holds no raster; the rows that fill this leave
  // rasters empty.
  std::vector<int> kept = {};
  bool ahead = false;
  // False is the case without threads, where a settled width has to be made within the frame.
  bool settleOffFrame = true;
  bool vector = true;
  // Width divided by height; 0 means not known yet, and size then supplies the proportions.
  float aspect = 1;
  engine::Vec2 size{100, 100};
  int maxWidth = 4096, maxHeight = 4096;
};

RasterChoice choose(const Case& c) {
  return chooseRaster({.request = c.request,
                       .size = c.size,
                       .vector = c.vector,
                       .aspect = c.aspect,
                       .maxWidth = c.maxWidth,
                       .maxHeight = c.maxHeight,
                       .rasters = c.rasters,
                       .streaks = c.streaks,
                       .frame = kFrame,
                       .keptWidths = c.kept,
                       .ahead = c.ahead,
                       .settleOffFrame = c.settleOffFrame});
}

void check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(choose(c), c.expected);
  }
}

// Sizes 500 wide fall in class 496; 600 is in another class. Two frames of 496 already counted
// before this one make a third: settled.
const std::vector<SizeStreak> kTwoFramesOf500{{.sizeClass = 496, .lastFrame = kFrame - 1, .streak = 2}};

TEST(RasterChoice, DrawsFromARasterOfTheWidthOrItsSizeClass) {
  HeldRaster roundedUp = made(401);
  roundedUp.asked = 400;
  HeldRaster standIn = made(400);
  standIn.asked = 1600;
  standIn.standIn = true;
  check({
      {"the width asked is held", {400, 400}, {made(300), made(400)}, {.raster = 1, .width = 400, .exact = true}},
      {"the rasteriser made it a pixel wider than asked",
       {400, 400},
       {made(404), roundedUp},
       {.raster = 1, .width = 400, .exact = true}},
      {"the width is held but not made yet: drawn from it all the same",
       {400, 400},
       {{.width = 400, .asked = 400}},
       {.raster = 0, .width = 400, .exact = true}},
      {"a size drifting within its class: the nearest of that class, scaled",
       {400, 400},
       {made(300), made(396), made(403)},
       {.raster = 2, .width = 400}},
      {"a stand-in of the same width is not the picture's own: passed through",
       {400, 400},
       {standIn},
       {.raster = 0, .width = 400, .countsStreak = true, .sizeClass = 400}},
      {"a screenshot makes what is not held at exactly its width",
       {400, 400, 0, true},
       {made(404)},
       {.make = true, .width = 400, .exact = true}},
  });
}

// With 200, 900 and 600 held, 500 is drawn from index 2, the 600. The streak of two ended in frame
// 9, so frame 10 is the third and settles the size; a streak of two last seen in frame 10 stays at
// two.
TEST(RasterChoice, ASizePassingThroughIsScaledFromItsNeighbourUntilItSettles) {
  const RasterRequest at500{500, 500};
  const RasterChoice passing{.raster = 2, .width = 500, .countsStreak = true, .sizeClass = 496};
  const RasterChoice makeNow{.make = true, .width = 500, .exact = true, .countsStreak = true, .sizeClass = 496};
  check({
      {"the smallest raster at least as wide", at500, {made(200), made(900), made(600)}, passing},
      {"none as wide: the widest",
       {500, 500},
       {made(200), made(100), made(300)},
       {.raster = 2, .width = 500, .countsStreak = true, .sizeClass = 496}},
      {"a third frame in a row settles: made off the frame, the neighbour drawn meanwhile",
       at500,
       {made(200), made(900), made(600)},
       {.raster = 2, .width = 500, .settle = true, .countsStreak = true, .sizeClass = 496},
       kTwoFramesOf500},
      {"settled without threads: made now", at500, {made(600)}, makeNow, kTwoFramesOf500, {}, false, false},
      {"settled for a later screen: made now", at500, {made(600)}, makeNow, kTwoFramesOf500, {}, true},
      {"settled while the neighbour is not made yet: made now",
       at500,
       {{.width = 600, .asked = 600}},
       makeNow,
       kTwoFramesOf500},
      {"a frame's gap starts the streak again",
       at500,
       {made(200), made(900), made(600)},
       passing,
       {{.sizeClass = 496, .lastFrame = kFrame - 2, .streak = 5}}},
      {"asked again in the same frame counts that frame once",
       at500,
       {made(200), made(900), made(600)},
       passing,
       {{.sizeClass = 496, .lastFrame = kFrame, .streak = 2}}},
      {"another class's streak counts nothing for this one",
       at500,
       {made(200), made(900), made(600)},
       passing,
       {{.sizeClass = 608, .lastFrame = kFrame - 1, .streak = 9}}},
  });
}

TEST(RasterChoice, TheFirstRasterIsMadeWhereTheAnimationSettlesOrStoodInForByAKeptOne) {
  // A pop-in's first frame: shown 50 wide, its own size 400 pixels.
  const RasterRequest popIn{50, 50, 400};
  // Not exact, because the raster is 400 wide while the picture is shown at 50.
  const RasterChoice own{.make = true, .width = 400};
  check({
      {"shown smaller than its own size: made at its own size", popIn, {}, own},
      {"shown at its own size: made exactly", {400, 400, 400}, {}, {.make = true, .width = 400, .exact = true}},
      {"a kept raster up to four times wider stands in, the smallest such",
       popIn,
       {},
       {.make = true, .width = 1000, .standIn = true, .shown = 400},
       {},
       {3000, 1000, 1700}},
      {"kept only more than four times wider: rasterised", popIn, {}, own, {}, {1601, 8000}},
      {"kept at exactly its width: that one, decoded as its own", popIn, {}, own, {}, {400, 1000}},
      {"for a later screen: never a stand-in", popIn, {}, own, {}, {1000}, true},
      {"a screenshot makes its exact size",
       {50, 50, 400, true},
       {},
       {.make = true, .width = 50, .exact = true},
       {},
       {1000}},
  });
}

// The width is the larger of the width asked and height times aspect: for 100 x 400 at 0.5 both
// sides need 200. Limits then cut it: at aspect 0.25 a height of 2000 allows only 500, although
// 1000 would fit the width.
TEST(RasterChoice, TheWidthCoversBothSidesWithinTheLargestTexture) {
  check({
      {"a tall picture is made wide enough for its height",
       {100, 400},
       {},
       {.make = true, .width = 200, .exact = true},
       {},
       {},
       false,
       true,
       true,
       0.5f},
      {"proportions not learnt yet come from its size",
       {100, 100},
       {},
       {.make = true, .width = 200, .exact = true},
       {},
       {},
       false,
       true,
       true,
       0,
       {200, 100}},
      {"no wider than the largest texture",
       {5000, 10},
       {},
       {.make = true, .width = 1000, .exact = true},
       {},
       {},
       false,
       true,
       true,
       1,
       {100, 100},
       1000},
      {"nor so wide that its height passes the largest texture",
       {5000, 10},
       {},
       {.make = true, .width = 500, .exact = true},
       {},
       {},
       false,
       true,
       true,
       0.25f,
       {100, 100},
       1000,
       2000},
      {"never nothing wide", {0, 0}, {}, {.make = true, .width = 1, .exact = true}},
  });
}

// With vector false the size asked plays no part: the first row expects no width despite asking
// for 400, and the second takes the 512 raster as exact at 90, with no streak counted.
TEST(RasterChoice, APngHasOneRasterOfItsOwnSize) {
  check({
      {"not loaded yet", {400, 400}, {}, {.make = true, .exact = true}, {}, {}, false, true, false},
      {"loaded, whatever size it is shown at",
       {90, 90},
       {made(512)},
       {.raster = 0, .exact = true},
       {},
       {},
       false,
       true,
       false},
  });
}

}  // namespace
