#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/clock.h"
#include "engine/platform/headless/headless_platform.h"

namespace {

// The game's own headless runs play for hours (a soak, a kill campaign); what tests read back must
// not pile up there.
TEST(HeadlessRecords, KeptForTestsAndNotForALongRun) {
  engine::VirtualClock clock;
  engine::HeadlessPlatform platform(clock);
  engine::AudioClip clip;
  clip.name = "button_click";
  platform.audio().playOneShot(clip, 1.0f);
  EXPECT_EQ(platform.recorder().played().size(), 1u);

  platform.setKeepRecords(false);
  for (int i = 0; i < 100; ++i) {
    platform.audio().playOneShot(clip, 1.0f);
    platform.openUrl("https://example.com/privacy");
  }
  EXPECT_EQ(platform.recorder().played().size(), 1u);
  EXPECT_TRUE(platform.openedUrls().empty());
}

}  // namespace
