/*
 * Checks how file and text names are looked up in an ordered list of asset folders. The fixture
 * makes two roots inside one temporary folder, and assets() builds a new object over them at every
 * call, so a file written just before is seen whatever an earlier object had remembered. A missing
 * file gives no value and no warning, while a path that is refused gives no value and logs one.
 */
#include "engine/storage/assets.h"

#include <gtest/gtest.h>

#include "tests/engine/storage/store_test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::Assets;
using engine::LogLevel;
using storage_test::LogCapture;
using storage_test::TempDir;
using storage_test::writeFile;

class AssetsTest : public ::testing::Test {
 protected:
  AssetsTest() {
    fs::create_directories(first() / "text");
    fs::create_directories(second() / "text");
    fs::create_directories(second() / "art" / "ui");
  }
  fs::path first() const { return dir.path() / "first"; }
  fs::path second() const { return dir.path() / "second"; }
  Assets assets() const { return Assets({first(), second()}); }

  TempDir dir;
  LogCapture log;
};

TEST_F(AssetsTest, FindsAFileInTheFirstRootThatHasIt) {
  writeFile(second() / "art" / "ui" / "gem.svg", "<svg/>");
  EXPECT_EQ(assets().find("art/ui/gem.svg"), second() / "art" / "ui" / "gem.svg");

  fs::create_directories(first() / "art" / "ui");
  writeFile(first() / "art" / "ui" / "gem.svg", "<svg/>");
  // With the file in both roots, the earlier root wins.
  EXPECT_EQ(assets().find("art/ui/gem.svg"), first() / "art" / "ui" / "gem.svg");

  EXPECT_FALSE(assets().find("art/ui/missing.svg"));
  EXPECT_FALSE(assets().find("art/ui")) << "a folder is not a carried file";
  EXPECT_FALSE(log.hasLevel(LogLevel::Warning));
}

TEST_F(AssetsTest, ReadsTextResourcesByNamePreferringJsonThenTxtThenBare) {
  writeFile(second() / "text" / "Names", "bare");
  EXPECT_EQ(assets().readText("Names"), "bare");
  writeFile(second() / "text" / "Names.txt", "txt");
  EXPECT_EQ(assets().readText("Names"), "txt");
  writeFile(second() / "text" / "Names.json", "[\"json\"]");
  EXPECT_EQ(assets().readText("Names"), "[\"json\"]");
  // Extension order comes before root order.
  writeFile(first() / "text" / "Names.txt", "first txt");
  // The .json lies in the second root and a .txt now lies in the first. The .json still wins, so
  // an extension is tried in all roots before the next one.
  EXPECT_EQ(assets().readText("Names"), "[\"json\"]");
  EXPECT_FALSE(assets().readText("Other"));

  // An empty file is found and reads as empty text, unlike "Other", which gives no value.
  writeFile(first() / "text" / "Empty.json", "");
  EXPECT_EQ(assets().readText("Empty"), "");
  // The length is given because a literal alone would end at the zero byte.
  writeFile(first() / "text" / "Binary", std::string("a\0b", 3));
  EXPECT_EQ(assets().readText("Binary"), std::string("a\0b", 3));
}

TEST_F(AssetsTest, RefusesPathsThatLeaveTheRoots) {
  // The file really exists beside the roots, so first/../secret.txt would lead to it. A lookup
  // that merely failed to find it could not pass for a refusal.
  writeFile(dir.path() / "secret.txt", "outside");
  fs::create_directories(dir.path() / "text");
  writeFile(dir.path() / "text" / "secret.txt", "outside");
  const std::string escaping[] = {"../secret.txt",
                                  "text/../../secret.txt",
                                  "..",
                                  (dir.path() / "secret.txt").string(),
                                  "/",
                                  "",
                                  "text\\..\\..\\secret.txt",
                                  std::string("text/\0x", 7)};
  for (const std::string& path : escaping) {
    SCOPED_TRACE(path);
    // Cleared for every path, so a warning about one cannot count for the next.
    log->clear();
    EXPECT_FALSE(assets().find(path));
    EXPECT_TRUE(log.hasLevel(LogLevel::Warning));
  }
  // Names are looked up below the text folder. "../secret" would still be inside a root, yet it is
  // refused as well.
  for (const char* name : {"../secret", "../../secret", "/etc/hostname"}) {
    SCOPED_TRACE(name);
    log->clear();
    EXPECT_FALSE(assets().readText(name));
    EXPECT_TRUE(log.hasLevel(LogLevel::Warning));
  }
}

TEST_F(AssetsTest, DotComponentsThatStayInsideAreFine) {
  writeFile(second() / "text" / "A.txt", "a");
  // The path comes back as it was given, joined to the root and not tidied: the "." is still part
  // of it.
  EXPECT_EQ(assets().find("./text/A.txt"), second() / "./text/A.txt");
  EXPECT_EQ(assets().find("text//A.txt"), second() / "text//A.txt");
  // Dots inside a longer component are plain characters. Leaving a folder takes a component that
  // is exactly "..".
  EXPECT_TRUE(engine::isContainedRelativePath("a..b/c.."));
}

}  // namespace
