// A settings file that holds a password must be its owner's alone; the game warns when it is not.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/settings.h"
#include "tests/harness/test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(SettingsSecrets, AFileWithAPasswordThatOthersCanReadIsWarnedAbout) {
  testing_harness::TempDir dir;
  testing_harness::LogCapture log;
  // Sets the permissions outright instead of leaving them to the process's umask. The temporary
  // stream closes at the end of its statement, so the text is written before they change.
  const auto write = [&](const char* name, const char* text, fs::perms perms) {
    const fs::path file = dir.path() / name;
    std::ofstream(file) << text;
    fs::permissions(file, perms);
    return file;
  };
  const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
  const auto everyone = ownerOnly | fs::perms::group_read | fs::perms::others_read;

  engine::Settings s;
  EXPECT_TRUE(s.loadFile(write("open.ini", "smtp.password = hunter2-secret\n", everyone)));
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "open.ini holds a password"), 1);
  EXPECT_EQ(s.get("smtp.password"), "hunter2-secret");

  s.loadFile(write("closed.ini", "smtp.password = hunter2-secret\n", ownerOnly));
  s.loadFile(write("empty.ini", "smtp.password =\nsmtp.host = mail.example.org\n", everyone));
  // Still the one warning from open.ini: closed.ini is private to its owner, and empty.ini names
  // the key but gives no password to protect.
  EXPECT_EQ(log.count(engine::LogLevel::Warning, "holds a password"), 1);
  // The warning may name the file but not repeat its secret.
  EXPECT_FALSE(log->contains("hunter2"));
}

}  // namespace
