#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "tests/harness/test_support.h"

namespace {

// The desktop share hands the file's address to xdg-open; a recording one first on PATH shows
// exactly what went out.
TEST(SdlShareFile, HandsOnlyTheFileAddressToTheSystemOpener) {
  testing_harness::TempDir dir;
  const auto record = dir.path() / "opened.txt";
  const auto opener = dir.path() / "xdg-open";
  {
    std::ofstream script(opener);
    script << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$@\" >> '" << record.string() << "'\n";
  }
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  const auto card = dir.path() / "result card;1.png";
  { std::ofstream(card) << "png"; }
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);

  engine::Assets assets({});
  engine::WindowOptions options;
  options.audio = false;
  std::string error;
  auto platform = engine::createSdlPlatform(assets, options, error);
  if (!platform) {
    setenv("PATH", oldPath.c_str(), 1);
    GTEST_SKIP() << "no window here: " << error;
  }
  EXPECT_FALSE(platform->shareFile(dir.path() / "missing.png"));
  EXPECT_FALSE(platform->shareFile(dir.path()));
  EXPECT_TRUE(platform->shareFile(card));
  // The opener is another process; give it a bounded while to write its record.
  std::string text;
  for (int i = 0; i < 200 && text.empty(); ++i) {
    std::ifstream in(record);
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    if (text.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  setenv("PATH", oldPath.c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(text, "1|" + engine::fileUrl(std::filesystem::canonical(card)) + "\n");
  EXPECT_NE(text.find("result%20card%3B1.png"), std::string::npos) << text;
}

}  // namespace
