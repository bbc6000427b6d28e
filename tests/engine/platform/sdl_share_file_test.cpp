#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/platform.h"
#include "tests/engine/platform/recording_opener.h"

namespace {

// The desktop share hands the file's address to xdg-open; a recording one first on PATH shows
// exactly what went out.
TEST(SdlShareFile, HandsOnlyTheFileAddressToTheSystemOpener) {
  testing_harness::RecordingOpener opener("'%s|%s\\n' \"$#\" \"$@\"");
  const auto card = opener.dir() / "result card;1.png";
  { std::ofstream(card) << "png"; }
  std::string error;
  auto platform = opener.platform(error);
  if (!platform) GTEST_SKIP() << "no window here: " << error;
  EXPECT_FALSE(platform->shareFile(opener.dir() / "missing.png"));
  EXPECT_FALSE(platform->shareFile(opener.dir()));
  EXPECT_TRUE(platform->shareFile(card));
  const std::string text = opener.record();
  EXPECT_EQ(text, "1|" + engine::fileUrl(std::filesystem::canonical(card)) + "\n");
  EXPECT_NE(text.find("result%20card%3B1.png"), std::string::npos) << text;
}

}  // namespace
