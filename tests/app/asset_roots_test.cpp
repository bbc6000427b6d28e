#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_context.h"
#include "engine/storage/assets.h"
#include "tests/harness/test_support.h"

namespace fs = std::filesystem;

namespace {

// The build's own asset folders, as a test (no executable named) gets them.
std::vector<fs::path> buildFolders() { return app::defaultAssetRoots({}); }

TEST(AssetRoots, AnInstalledProgramReadsOnlyTheDataBesideIt) {
  testing_harness::TempDir dir;
  struct Case {
    const char* program;  // under the prefix
    bool assetsBeside;
  };
  for (const Case& c : {Case{"bin/glam-duel", false}, Case{"games/glam-duel", false}, Case{"bin/glam-duel", true}}) {
    const fs::path prefix = dir.path() / (std::string("prefix-") + c.program[0] + (c.assetsBeside ? "-assets" : ""));
    const fs::path program = prefix / c.program;
    fs::create_directories(prefix / "share" / "glam-duel");
    fs::create_directories(program.parent_path());
    if (c.assetsBeside) fs::create_directories(program.parent_path() / "assets");
    EXPECT_EQ(app::defaultAssetRoots(program), std::vector<fs::path>{prefix / "share" / "glam-duel"}) << c.program;

    // Moved elsewhere, the tree still finds its data, and only there.
    const fs::path moved = dir.path() / "moved" / prefix.filename();
    fs::create_directories(moved.parent_path());
    fs::rename(prefix, moved);
    EXPECT_EQ(app::defaultAssetRoots(moved / c.program), std::vector<fs::path>{moved / "share" / "glam-duel"})
        << c.program;
  }
}

TEST(AssetRoots, AProgramOutsideTheBuildTreeNeverReadsTheSourceFolders) {
  testing_harness::TempDir dir;
  // No data beside it: nothing, so the runner says what is missing rather than reading the sources.
  EXPECT_TRUE(app::defaultAssetRoots(dir.path() / "glam-duel").empty());
  // An assets/ folder beside it is all it reads.
  fs::create_directories(dir.path() / "assets");
  EXPECT_EQ(app::defaultAssetRoots(dir.path() / "glam-duel"), std::vector<fs::path>{dir.path() / "assets"});
}

TEST(AssetRoots, TheBuildTreeKeepsItsFolders) {
  const auto known = buildFolders();
  ASSERT_FALSE(known.empty());
  EXPECT_TRUE(engine::Assets(known).find("settings.ini").has_value());
  // This test runs from the build tree's tests/ folder; the game's program sits in the tree's top.
  const fs::path tree = app::runningExecutable(nullptr).parent_path().parent_path();
  ASSERT_TRUE(fs::exists(tree / "CMakeCache.txt")) << tree;
  EXPECT_EQ(app::defaultAssetRoots(tree / "glam-duel"), known);
}

TEST(AssetRoots, TheRunningProgramIsFoundWhateverItWasStartedAs) {
  for (const char* argv0 : {"glam-duel", "./x", "", static_cast<const char*>(nullptr)}) {
    const fs::path self = app::runningExecutable(argv0);
    EXPECT_TRUE(self.is_absolute()) << (argv0 ? argv0 : "(null)");
    EXPECT_TRUE(fs::is_regular_file(self)) << self;
  }
}

}  // namespace
