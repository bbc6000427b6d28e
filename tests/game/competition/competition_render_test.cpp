/*
 * Checks the two pictures the judging can produce: a screenshot kept in the data folder and a
 * result card handed to the platform. Each test enters the fixture scene with a real renderer,
 * calls the handler, steps a frame so that the picture is drawn, and waits for the worker before
 * looking at the outcome. Two tests disturb that path, one by making the folder unwritable and one
 * by leaving the screen before the worker's answer is delivered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_platform.h"
#include "tests/game/competition/competition_fixture.h"

using competition_fixture::Outfit;

namespace {

// Pictures are drawn for real through SDL's offscreen renderer.
class CompetitionPictureTest : public competition_fixture::CompetitionTest {
 protected:
  // Declared before the renderer, which is created from it: members are initialised in declaration
  // order and destroyed in reverse.
  engine::Assets assets{app::defaultAssetRoots({})};
  std::unique_ptr<engine::Renderer> renderer = engine::createOffscreenRenderer(assets, {});
  // The options carry a plain pointer, so the renderer stays owned by this fixture. A null
  // renderer ends the helper before a harness is made.
  void enterDrawn(const Outfit& outfit) {
    ASSERT_NE(renderer, nullptr);
    testing_harness::HarnessOptions o;
    o.renderer = renderer.get();
    enter(outfit, o);
  }
  // The pictures are written on workers; their answers come back at the start of a frame.
  void pictureWritten() {
    // The wait has to come before the step: the step's frame start then finds the finished answer,
    // while the other order could leave it undelivered until a later frame.
    h->runtime().background().waitAll();
    h->step();
  }
  // Directory iteration has no fixed order, so the paths are sorted. Only files directly in the
  // data folder are seen.
  std::vector<std::filesystem::path> pictures() {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(h->dataDir()))
      if (e.path().extension() == ".png") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(CompetitionPictureTest, TwoScreenshotsInDifferentTicksGetTwoNamesOfDigits) {
  enterDrawn({{}, {}});
  h->sounds().clear();
  comp().Click_Camera();
  // The first step takes the first picture and the second puts another frame between the presses,
  // so the two names come from different ticks.
  h->step();
  h->step();
  comp().Click_Camera();
  h->step();
  pictureWritten();
  const auto files = pictures();
  ASSERT_EQ(files.size(), 2u);
  for (const auto& f : files) {
    const std::string stem = f.stem().string();
    EXPECT_EQ(stem.size(), 18u) << stem;
    // The character is taken as unsigned because isdigit is undefined for negative values other
    // than EOF.
    EXPECT_TRUE(std::all_of(stem.begin(), stem.end(), [](unsigned char ch) { return std::isdigit(ch); })) << stem;
    // Reading the file back shows that it is a complete picture, and its size has to match the
    // fixture's 1080 by 1920 canvas.
    const auto img = engine::readImageFile(f);
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width, 1080);
    EXPECT_EQ(img->height, 1920);
  }
  for (const auto& e : std::filesystem::directory_iterator(h->dataDir()))
    EXPECT_NE(e.path().extension(), ".part") << "no partial picture is left behind";
  EXPECT_EQ(h->sounds().count("camera_shutter"), 2u);
}

TEST_F(CompetitionPictureTest, AScreenshotThatCannotBeWrittenLeavesAWarningWithItsPath) {
  enterDrawn({{}, {}});
  // A file where the folder should be: nothing below it can be written.
  const auto blocked = h->dataDir() / "blocked";
  { std::ofstream(blocked) << "x"; }
  // The folder is switched after the scene is up and before the press, so only the screenshot
  // meets the blocked path.
  h->runtime().setDataFolder(blocked);
  comp().Click_Camera();
  h->step();
  pictureWritten();
  const auto lines = h->log().lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const engine::CapturingSink::Line& l) {
    // The reason's wording is left open; the test asks only for the path and an opening
    // parenthesis in the same warning.
    return l.level == engine::LogLevel::Warning && l.text.find(blocked.string()) != std::string::npos &&
           l.text.find('(') != std::string::npos;
  })) << "a warning names the path and the reason";
  // A picture that fails to save must stay a warning and not be raised to an error.
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                           [](const engine::CapturingSink::Line& l) { return l.level == engine::LogLevel::Error; }));
}

TEST_F(CompetitionPictureTest, ShareWritesTheResultCardAndHandsItToThePlatform) {
  // Ten against One ends 10 : 1, which is why the winner's mark and the score of 10 are expected
  // in the player's slot.
  enterDrawn({{{"Ten"}}, {{"One"}}});
  submit();
  judgeToTheEnd();
  comp().Click_Share();
  EXPECT_TRUE(h->platform().sharedFiles().empty()) << "the card is drawn at the end of the frame";
  h->step();
  pictureWritten();
  ASSERT_EQ(h->platform().sharedFiles().size(), 1u);
  const auto card = h->platform().sharedFiles().front();
  // Both sides are made canonical so that a symbolic link or a relative part in either path does
  // not make equal folders differ.
  EXPECT_EQ(std::filesystem::canonical(card.parent_path()), std::filesystem::canonical(h->dataDir()));
  EXPECT_FALSE(obj("Canvas/ShareCard").activeSelf()) << "the card never shows on the screen";
  EXPECT_TRUE(obj("Canvas/ShareCard/PlayerSlot/Winner").activeSelf());
  EXPECT_FALSE(obj("Canvas/ShareCard/OpponentSlot/Winner").activeSelf());
  EXPECT_EQ(text("Canvas/ShareCard/PlayerSlot/Score"), "10");
  EXPECT_EQ(text("Canvas/ShareCard/OpponentSlot/Plate/Name"), "Zoe");
  const auto img = engine::readImageFile(card);
  ASSERT_TRUE(img.has_value());
  EXPECT_EQ(img->width, 1080);
  EXPECT_EQ(img->height, 1920);
  // The submit went through its handler and played no click, so the single one belongs to the
  // share.
  EXPECT_EQ(h->sounds().count("button_click"), 1u);
  EXPECT_EQ(obj("Canvas/ShareCard/PlayerSlot/Look").childCount(), 0u) << "the card keeps no copy of the looks";
  EXPECT_EQ(obj("Canvas/ShareCard/OpponentSlot/Look").childCount(), 0u);
  // GLAM_KEEP_SHOTS names a folder to keep the card and the screen in, to look at them.
  if (const char* keep = std::getenv("GLAM_KEEP_SHOTS")) {
    // Overwriting lets a repeated run use the same folder; without it copy_file would report an
    // error when the file exists.
    std::filesystem::copy_file(card, std::filesystem::path(keep) / "share-card.png",
                               std::filesystem::copy_options::overwrite_existing);
    h->runtime().requestScreenshot(std::filesystem::path(keep) / "result-screen.png");
    h->step();
  }
}

TEST_F(CompetitionPictureTest, TheShareGetsItsCardWhenItsWorkerFinishesAfterTheScreenHasGone) {
  enterDrawn({{{"Ten"}}, {{"One"}}});
  submit();
  judgeToTheEnd();
  comp().Click_Share();
  h->step();  // the card is drawn and handed to its worker
  // Even if the worker is already done, its answer waits for the start of the next frame, so
  // nothing can have been shared yet.
  ASSERT_TRUE(h->platform().sharedFiles().empty());
  // Replaces the scene between the drawing and the answer, so the share has to complete without
  // the screen that asked for it.
  ASSERT_TRUE(h->runtime().loadSceneNow("MainScene"));
  ASSERT_EQ(h->runtime().currentScene()->name(), "MainScene") << "the result screen is gone";
  pictureWritten();
  ASSERT_EQ(h->platform().sharedFiles().size(), 1u);
  const auto img = engine::readImageFile(h->platform().sharedFiles().front());
  ASSERT_TRUE(img.has_value());
  EXPECT_EQ(img->width, 1080);
  EXPECT_EQ(img->height, 1920);
}

}  // namespace
