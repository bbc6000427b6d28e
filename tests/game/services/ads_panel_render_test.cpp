#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include "app/game_context.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/scene/runtime.h"
#include "engine/ui/image.h"
#include "game/services/standin/ad_panel.h"
#include "tests/harness/harness.h"

namespace {

using game::standin::StandInAdPanel;

// Draws a panel over a white scene through SDL's offscreen renderer and reads the picture back.
class AdsPanelRenderTest : public ::testing::Test {
 protected:
  // The order of these members matters: the renderer is built from the assets and the harness
  // holds a bare pointer to the renderer, so they must be destroyed in reverse.
  engine::Assets assets{app::defaultAssetRoots({})};
  std::unique_ptr<engine::Renderer> renderer = engine::createOffscreenRenderer(assets, {});
  std::unique_ptr<testing_harness::Harness> h;

  void SetUp() override {
    ASSERT_NE(renderer, nullptr);
    testing_harness::HarnessOptions o;
    o.renderer = renderer.get();
    h = std::make_unique<testing_harness::Harness>(o);
    h->runtime().registerScene("T", [](engine::Scene& s) {
      auto& page = s.create("Page");
      page.setSize({engine::Runtime::kDesignWidth, engine::Runtime::kDesignHeight});
      page.add<engine::Image>(nullptr, engine::Color{1, 1, 1, 1});
    });
    ASSERT_TRUE(h->start("T"));
  }

  engine::RgbaImage shoot(StandInAdPanel::Kind kind, const char* file) {
    auto& overlay = h->runtime().persistentScene().create("Overlay");
    overlay.setSize({engine::Runtime::kDesignWidth, engine::Runtime::kDesignHeight});
    game::standin::showAdPanel(overlay, kind, nullptr);
    h->advance(2.1);  // faded in, and an interstitial's close button is up
    const auto path = h->dataDir() / file;
    // This only asks for the picture; the step after it draws the frame and writes the file, so it
    // must run before the copy and the read.
    h->runtime().requestScreenshot(path);
    h->step();
    overlay.destroy();
    h->step();
    // GLAM_KEEP_SHOTS names a folder to keep the pictures in, to look at them.
    if (const char* keep = std::getenv("GLAM_KEEP_SHOTS"))
      std::filesystem::copy_file(path, std::filesystem::path(keep) / file,
                                 std::filesystem::copy_options::overwrite_existing);
    auto image = engine::readImageFile(path);
    EXPECT_TRUE(image.has_value());
    return image ? *image : engine::RgbaImage{};
  }
  // Design-space point (y up) to the picture's rows (y down).
  static std::array<std::uint8_t, 4> at(const engine::RgbaImage& img, float x, float y) {
    // Row 0 is the top, so the lowest design point y = 0 lands on row height - 1; y = 1818 of 1920
    // becomes row 101.
    return img.at(static_cast<int>(x), img.height - 1 - static_cast<int>(y));
  }
  static int brightness(std::array<std::uint8_t, 4> p) { return (p[0] + p[1] + p[2]) / 3; }
};

TEST_F(AdsPanelRenderTest, PanelsCoverTheGameWithArtDimmerAndCloseButton) {
  for (auto [kind, file] : {std::pair{StandInAdPanel::Kind::Interstitial, "interstitial.png"},
                            std::pair{StandInAdPanel::Kind::RewardedVideo, "video.png"}}) {
    SCOPED_TRACE(file);
    const engine::RgbaImage img = shoot(kind, file);
    ASSERT_EQ(img.width, 1080);
    ASSERT_EQ(img.height, 1920);
    EXPECT_LT(brightness(at(img, 10, 10)), 60) << "the white game shows only through the dimmer at the margin";
    EXPECT_GT(brightness(at(img, 540, 960)), 60) << "the art fills the middle";
    // This is x = 775, y = 1818.
    const auto button = at(img, 1080 - 190 - 115, 1920 - 102);  // inside the close button, beside its label
    EXPECT_GT(button[0], 200);
    EXPECT_LT(button[1], 140) << "the pink close button";
  }
}

}  // namespace
