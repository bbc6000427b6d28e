/*
 * Checks how a path becomes a file URL and which paths may be shared, the latter against real
 * files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/platform.h"
#include "tests/harness/test_support.h"

namespace {

TEST(FileUrl, EncodesEverythingThatCouldBeMoreThanAPath) {
  EXPECT_EQ(engine::fileUrl("/data/Glam_Duel-1.png"), "file:///data/Glam_Duel-1.png");
  EXPECT_EQ(engine::fileUrl("/my pics/a&b;c'd\"$(x)%.png"), "file:///my%20pics/a%26b%3Bc%27d%22%24%28x%29%25.png");
  // The newline becomes %0A, so the text after it stays part of the same path.
  EXPECT_EQ(engine::fileUrl("/x/\n--flag"), "file:///x/%0A--flag");
  EXPECT_EQ(engine::fileUrl("/\xc3\xa9t\xc3\xa9.png"), "file:///%C3%A9t%C3%A9.png");
}

TEST(ShareablePath, OnlyAnExistingRegularFile) {
  testing_harness::TempDir dir;
  const auto file = dir.path() / "card.png";
  { std::ofstream(file) << "png"; }
  // Compared in canonical form, since the temporary folder may itself be reached through symbolic
  // links.
  EXPECT_EQ(engine::shareablePath(file), std::filesystem::canonical(file));
  EXPECT_TRUE(engine::shareablePath(dir.path()).empty()) << "a folder";
  EXPECT_TRUE(engine::shareablePath(dir.path() / "missing.png").empty());
}

}  // namespace
