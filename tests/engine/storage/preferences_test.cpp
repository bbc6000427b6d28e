/*
 * Checks the SQLite store of keys and values, from plain reads and writes to damaged files and
 * killed processes. Many tests put something at the store's path, open the store, and look at what
 * it holds, what was moved aside and what was logged. Bad content is moved to a name beside the
 * store and a fresh file starts, while trouble around the file leaves it in place and the session
 * runs in memory. Closing and reopening separates what reached the disk from what was in memory.
 * Tests that need a crash or a process-wide limit run that part in a child process.
 */
#include "engine/storage/preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <random>
#include <stdexcept>

#include "tests/engine/storage/store_test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PreferencesStore;
using storage_test::LogCapture;
using storage_test::readFile;
using storage_test::TempDir;
using storage_test::writeFile;

class PreferencesStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<PreferencesStore> openStore() { return PreferencesStore::open(file()); }
  fs::path file() const { return dir.path() / "prefs.db"; }
  // Every file in the folder whose name marks it as moved aside.
  std::vector<fs::path> asideFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      // rfind with position 0 tests for a prefix. The companions of a moved database share that
      // prefix, so they are filtered out and the result counts databases.
      if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
          name.find("-shm") == std::string::npos && name.find("-journal") == std::string::npos) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  TempDir dir;
  LogCapture log;
};

TEST_F(PreferencesStoreTest, AbsentKeysReadAsTheGivenDefault) {
  auto store = openStore();
  ASSERT_TRUE(store->isPersistent());
  EXPECT_EQ(store->getInt("TOTAL_GEMS"), 0);
  EXPECT_EQ(store->getInt("soundStatus", 1), 1);
  EXPECT_EQ(store->getString("user_email_id"), "");
  EXPECT_EQ(store->getString("user_email_id", "none"), "none");
  EXPECT_FALSE(store->hasKey("TOTAL_GEMS"));
  EXPECT_FALSE(log.hasLevel(LogLevel::Error));
}

TEST_F(PreferencesStoreTest, AKeyOfTheOtherTypeReadsAsTheDefault) {
  auto store = openStore();
  ASSERT_TRUE(store->setString("asText", "12"));
  ASSERT_TRUE(store->setInt("asInt", 12));
  // The text "12" is not turned into a number. The key exists, but to a reader of the other type
  // it looks absent.
  EXPECT_EQ(store->getInt("asText", 7), 7);
  EXPECT_EQ(store->getString("asInt", "d"), "d");
  EXPECT_TRUE(store->hasKey("asText"));
  EXPECT_TRUE(store->hasKey("asInt"));

  // Overwriting with the other type replaces the value and its type.
  ASSERT_TRUE(store->setInt("asText", 3));
  EXPECT_EQ(store->getInt("asText", 7), 3);
  EXPECT_EQ(store->getString("asText", "d"), "d");
}

TEST_F(PreferencesStoreTest, ValuesSurviveReopeningExactly) {
  const std::vector<std::pair<std::string, int>> ints = {
      {"zero", 0}, {"one", 1}, {"minus", -1}, {"min", INT32_MIN}, {"max", INT32_MAX}};
  // These values would be spoiled if text were pasted into SQL or measured up to its first zero
  // byte.
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"empty", ""},
      {"plain", "HAS_BUYED"},
      {"utf8",
       "Gr\xc3\xbc\xc3\x9f"
       "e \xe2\x9c\xa8 \xe5\x8f\xa3\xe7\xba\xa2"},
      {"quotes", "'); DROP TABLE preferences; --"},
      {"nul", std::string("a\0b", 3)},
      {"long", std::string(100000, 'x')},
  };
  {
    auto store = openStore();
    for (const auto& [key, value] : ints) ASSERT_TRUE(store->setInt(key, value)) << key;
    for (const auto& [key, value] : strings) ASSERT_TRUE(store->setString(key, value)) << key;
  }
  auto store = openStore();
  // The defaults 42 and "?" are not among the stored values, so a lost key shows even where the
  // value is 0 or empty.
  for (const auto& [key, value] : ints) EXPECT_EQ(store->getInt(key, 42), value) << key;
  for (const auto& [key, value] : strings) EXPECT_EQ(store->getString(key, "?"), value) << key;
  EXPECT_TRUE(store->integrityOk());
}

TEST_F(PreferencesStoreTest, KeysAreExactAndCaseSensitive) {
  auto store = openStore();
  const std::vector<std::string> keys = {
      "Key", "key", "KEY", "key ", " key", "", "k'ey", "k\"ey", "\xc3\xa9t\xc3\xa9", std::string("k\0y", 3)};
  // Every key holds its own index, so two keys treated as one would make the earlier of them read
  // the later one's number.
  for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(store->setInt(keys[i], static_cast<int>(i)));
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->getInt(keys[i], -1), static_cast<int>(i));
  EXPECT_FALSE(store->hasKey("kEy"));
  // Holds only if "k\0y" is kept in full. Cut at its zero byte, it would be stored as "k".
  EXPECT_FALSE(store->hasKey("k"));
}

TEST_F(PreferencesStoreTest, ForEachStringReadsEveryStringUnderItsPrefixesAndNothingElse) {
  auto store = openStore();
  store->setString("msg_1", "one");
  store->setString("msg_10", "ten");
  store->setString("msg_", "bare prefix");
  store->setInt("msg_2", 2);  // an integer: left out
  store->setString("msg", "shorter than the prefix");
  store->setString("msh_1", "the next key past the prefix");
  store->setString("Msg_1", "another case");
  store->setString("ans_%_1", "a prefix with a pattern character");
  store->setString("ans_x1", "not matched by % as a pattern");
  // The end of a prefix's range is usually found by raising its last byte, but 0xff cannot be
  // raised. The byte before it goes up instead, giving "hj", and that key must itself be left out.
  store->setString(std::string("hi\xff\xff", 4), "past every key starting with hi");
  store->setString("hj", "past the 0xff prefix");
  // The new store is opened before the assignment closes the old one, so both have the file open
  // for a moment.
  store = openStore();
  std::vector<std::pair<std::string, std::string>> seen;
  ASSERT_TRUE(store->forEachString({"msg_", "ans_%", std::string_view("hi\xff", 3)},
                                   [&](std::string_view k, std::string_view v) { seen.emplace_back(k, v); }));
  // Sorted so that the test does not depend on the order in which keys are handed out.
  std::sort(seen.begin(), seen.end());
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"ans_%_1", "a prefix with a pattern character"},
      {std::string("hi\xff\xff", 4), "past every key starting with hi"},
      {"msg_", "bare prefix"},
      {"msg_1", "one"},
      {"msg_10", "ten"}};
  EXPECT_EQ(seen, expected);
  seen.clear();
  // No prefixes means no keys, not all keys, and the call still succeeds.
  EXPECT_TRUE(store->forEachString({}, [&](std::string_view k, std::string_view v) { seen.emplace_back(k, v); }));
  EXPECT_TRUE(seen.empty());
}

TEST_F(PreferencesStoreTest, TransactionCommitsAllOfItsWrites) {
  {
    auto store = openStore();
    ASSERT_TRUE(store->transaction([&] {
      // Reads inside see the transaction's own writes.
      return store->setInt("a", 1) && store->getInt("a") == 1 && store->setString("b", "two");
    }));
  }
  auto store = openStore();
  EXPECT_EQ(store->getInt("a"), 1);
  EXPECT_EQ(store->getString("b"), "two");
}

TEST_F(PreferencesStoreTest, TransactionThatFailsOrThrowsLeavesNothing) {
  struct Case {
    const char* name;
    std::function<bool(PreferencesStore&)> body;
  };
  // Both bodies fail after their writes have been made, so there is something to undo.
  const Case cases[] = {
      {"returns false", [](PreferencesStore& s) { return s.setInt("a", 1) && s.setString("b", "x") && false; }},
      {"throws",
       [](PreferencesStore& s) -> bool {
         s.setInt("a", 1);
         s.setString("b", "x");
         throw std::runtime_error("boom");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(file());
    {
      auto store = openStore();
      ASSERT_TRUE(store->setInt("a", 5));
      // The exception does not reach the caller: it ends as false, and its text goes to the log,
      // which is checked after the loop.
      EXPECT_FALSE(store->transaction([&] { return c.body(*store); }));
      // The body had set 1 over the committed 5, so the old value must be back here and again
      // after reopening.
      EXPECT_EQ(store->getInt("a"), 5);
      EXPECT_FALSE(store->hasKey("b"));
      // The store is usable afterwards: the failed transaction was closed.
      EXPECT_TRUE(store->setInt("c", 1));
    }
    auto store = openStore();
    EXPECT_EQ(store->getInt("a"), 5);
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_EQ(store->getInt("c"), 1);
  }
  EXPECT_TRUE(log->contains(LogLevel::Error, "boom"));
}

TEST_F(PreferencesStoreTest, NestedTransactionRollsBackOnlyItsOwnPart) {
  auto store = openStore();
  ASSERT_TRUE(store->transaction([&] {
    store->setInt("outer", 1);
    // The inner body fails after its write. That write alone is undone, and the outer transaction
    // carries on and commits.
    EXPECT_FALSE(store->transaction([&] { return store->setInt("inner", 2) && false; }));
    EXPECT_TRUE(store->transaction([&] { return store->setInt("kept", 3); }));
    return true;
  }));
  EXPECT_EQ(store->getInt("outer"), 1);
  EXPECT_FALSE(store->hasKey("inner"));
  EXPECT_EQ(store->getInt("kept"), 3);

  // An outer failure drops what inner levels had committed to it.
  EXPECT_FALSE(store->transaction([&] {
    store->transaction([&] { return store->setInt("innerDone", 4); });
    return false;
  }));
  EXPECT_FALSE(store->hasKey("innerDone"));
}

// The hook marks where a file system that buffers files must flush: once per write that landed,
// once per outermost commit, and never for what was rolled back or inside a transaction.
TEST_F(PreferencesStoreTest, CommittedHookRunsOncePerWriteThatLanded) {
  auto store = openStore();
  int landed = 0;
  store->onCommitted([&] { ++landed; });
  ASSERT_TRUE(store->setInt("a", 1));
  EXPECT_EQ(landed, 1);
  ASSERT_TRUE(store->transaction([&] {
    store->setInt("b", 2);
    // The inner transaction succeeds, but its writes are not final until the outer one commits, so
    // the hook stays silent.
    store->transaction([&] { return store->setString("c", "x"); });
    EXPECT_EQ(landed, 1);
    return true;
  }));
  EXPECT_EQ(landed, 2);
  EXPECT_FALSE(store->transaction([&] { return store->setInt("d", 4) && false; }));
  EXPECT_EQ(landed, 2);
}

// A database with some content, closed so everything is in the main file.
void writeRealStore(const fs::path& file, int entries) {
  // Leaving the function destroys the store, which closes the database.
  auto store = PreferencesStore::open(file);
  store->transaction([&] {
    for (int i = 0; i < entries; ++i) store->setString("key" + std::to_string(i), std::string(200, 'v'));
    return true;
  });
}

TEST_F(PreferencesStoreTest, UnusableFileIsMovedAsideIntactAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"random bytes",
       [](const fs::path& p) {
         // A fixed seed gives the same bytes in every run, so a failure can be repeated.
         std::mt19937 gen(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(gen());
         writeFile(p, bytes);
       }},
      {"text", [](const fs::path& p) { writeFile(p, "TOTAL_GEMS=100\n"); }},
      {"database header then garbage",
       [](const fs::path& p) { writeFile(p, std::string("SQLite format 3\0", 16) + std::string(4000, 'z')); }},
      {"truncated to half",
       [](const fs::path& p) {
         writeRealStore(p, 2000);
         // 2000 values of 200 bytes take at least 400,000 bytes, so half the file lacks pages that
         // its header still counts.
         fs::resize_file(p, fs::file_size(p) / 2);
       }},
      {"truncated inside the header",
       [](const fs::path& p) {
         writeRealStore(p, 10);
         // A SQLite header takes 100 bytes, so 50 end inside it.
         fs::resize_file(p, 50);
       }},
      {"database of another shape",
       [](const fs::path& p) {
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         // Sound as a database, with a table of the expected name but other columns. A check of
         // the file's integrity alone would accept it.
         sqlite3_exec(db, "CREATE TABLE preferences (name TEXT, amount REAL)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case moved aside, so that exactly one file can be asked for below.
    for (const fs::path& old : asideFiles()) fs::remove(old);
    fs::remove(file());
    c.make(file());
    const std::string original = readFile(file());
    log->clear();

    auto store = openStore();

    const std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of binary bytes.
    EXPECT_TRUE(readFile(aside[0]) == original) << "the moved file was changed";
    EXPECT_TRUE(log->contains(LogLevel::Error, file().string()));
    EXPECT_TRUE(log->contains(LogLevel::Error, aside[0].string()));
    ASSERT_TRUE(store->isPersistent());
    // The truncated stores had held this key, so its absence shows that nothing was carried over
    // into the fresh one.
    EXPECT_FALSE(store->hasKey("key1"));
    EXPECT_TRUE(store->setInt("TOTAL_GEMS", 40));
    EXPECT_TRUE(store->integrityOk());
    // Closed first, so the next line reads the value from the file and not from this store.
    store.reset();
    EXPECT_EQ(openStore()->getInt("TOTAL_GEMS"), 40);
  }
}

TEST_F(PreferencesStoreTest, MovingAsideNeverOverwritesAnEarlierAsideFile) {
  writeFile(file(), "first broken file");
  openStore().reset();
  // Opening left a fresh store at this path, which has to go before the second broken file takes
  // its place. The two moves follow each other quickly, so a name made from a coarse time alone
  // could repeat.
  fs::remove(file());
  writeFile(file(), "second broken file");
  openStore().reset();

  std::vector<std::string> contents;
  for (const fs::path& p : asideFiles()) contents.push_back(readFile(p));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first broken file", "second broken file"}));
}

TEST_F(PreferencesStoreTest, ALeftoverLogBesideABrokenFileMovesWithIt) {
  // A write-ahead log is replayed into whatever database sits at its name; it must not reach the
  // fresh store.
  writeRealStore(file(), 0);
  {
    auto writer = openStore();
    writer->setInt("TOTAL_GEMS", 999);
    // Copied while the writer is open, because closing the last connection folds the log into the
    // database and deletes it. The += on a path appends to the name without adding a separator.
    fs::copy_file(fs::path(file()) += "-wal", dir.path() / "saved-wal");
  }
  writeFile(file(), "broken");
  // Put beside the broken file under the name at which SQLite looks for a database's log.
  fs::copy_file(dir.path() / "saved-wal", fs::path(file()) += "-wal");
  const std::string savedWal = readFile(dir.path() / "saved-wal");

  auto store = openStore();
  ASSERT_EQ(asideFiles().size(), 1u);
  // Judging the file must not checkpoint the stale log into it.
  EXPECT_EQ(readFile(asideFiles()[0]), "broken");
  // The log is renamed to match the moved database, so the two still belong together.
  EXPECT_TRUE(readFile(fs::path(asideFiles()[0]) += "-wal") == savedWal);
  EXPECT_FALSE(store->hasKey("TOTAL_GEMS"));
  EXPECT_TRUE(store->integrityOk());
}

TEST_F(PreferencesStoreTest, ZeroLengthFileIsAnEmptyStoreNotACorruptOne) {
  // SQLite takes a file of no bytes for a new, empty database, so there is nothing worth moving
  // aside.
  writeFile(file(), "");
  auto store = openStore();
  EXPECT_TRUE(asideFiles().empty());
  EXPECT_FALSE(log.hasLevel(LogLevel::Error));
  ASSERT_TRUE(store->isPersistent());
  EXPECT_TRUE(store->setInt("TOTAL_GEMS", 1));
  EXPECT_EQ(store->getInt("TOTAL_GEMS"), 1);
}

// What is wrong around the file, not in it, leaves the saved game where it is: the session runs
// in memory with one clear line, and the next start finds everything.
TEST_F(PreferencesStoreTest, SomethingOtherThanAPlainFileLeavesEverythingInPlace) {
  struct Case {
    const char* name;
    const char* suffix;  // where the odd thing sits: the store's own path or a companion's
    std::function<void(const fs::path&)> make;
  };
  // Pipes are among the cases because opening or reading one can wait forever for the other end,
  // and the store would then hang instead of failing.
  const Case cases[] = {
      {"a folder at the store's path", "", [](const fs::path& p) { fs::create_directory(p); }},
      {"a pipe at the store's path", "", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"a folder as the write-ahead log", "-wal", [](const fs::path& p) { fs::create_directory(p); }},
      {"a pipe as the shared-memory file", "-shm", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    // An empty suffix puts the odd thing at the store's own path, where no saved game can exist
    // beside it.
    const bool besideAStore = *c.suffix != '\0';
    // The temporary store closes at the end of the statement, which puts the value in the main
    // file and frees the companions' names.
    if (besideAStore) openStore()->setInt("TOTAL_GEMS", 250);
    const fs::path odd = fs::path(file()) += c.suffix;
    c.make(odd);
    log->clear();

    auto store = openStore();
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(asideFiles().empty());
    // The message names the odd path itself, which for a companion is not the store's path.
    EXPECT_TRUE(log->contains(LogLevel::Error, odd.string() + " is a "));
    EXPECT_TRUE(store->setInt("TOTAL_GEMS", 1)) << "the session still plays, in memory";
    store.reset();
    EXPECT_NE(fs::status(odd).type(), fs::file_type::regular) << "left as it was";
    if (besideAStore) {
      fs::remove_all(odd);
      // The 1 written during the session went to memory, so the file still says 250.
      EXPECT_EQ(openStore()->getInt("TOTAL_GEMS"), 250) << "the saved game is intact";
    }
  }
}

TEST_F(PreferencesStoreTest, AFullDiskAtStartLeavesTheSavedGameInPlace) {
  openStore()->setInt("TOTAL_GEMS", 250);
  const fs::path path = file();
  // No file may grow in the child, as on a full disk: the companions cannot even be made.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Growing a file past the limit sends SIGXFSZ, which ends the process by default. With it
    // ignored, the write fails with an error that the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    auto store = PreferencesStore::open(path);
    const bool written = store->setInt("TOTAL_GEMS", 999);
    // Either result of the write is accepted as long as reading agrees with it: 999 after success,
    // 250 after failure. _exit ends the child without running the test program's own shutdown a
    // second time.
    _exit(store->getInt("TOTAL_GEMS") == (written ? 999 : 250) ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(asideFiles().empty());
  auto store = openStore();
  EXPECT_TRUE(store->isPersistent());
  // Whatever the child wrote stayed in its memory, so the parent finds the old value.
  EXPECT_EQ(store->getInt("TOTAL_GEMS"), 250);
}

TEST_F(PreferencesStoreTest, KeysOutOfOrderAreCaughtByTheFullCheck) {
  {
    auto store = openStore();
    store->setInt("TOTAL_GEMS", 5);
    store->setInt("key_b", 2);
    store->setInt("key_d", 4);
  }
  // Renaming one key in place puts it after its right-hand neighbour: every page stays well formed.
  std::string bytes = readFile(file());
  const auto at = bytes.find("key_b");
  ASSERT_NE(at, std::string::npos);
  // Offset 4 is the last letter, so key_b becomes key_z. It still stands before key_d, which
  // breaks the order and leaves all lengths unchanged.
  bytes[at + 4] = 'z';
  writeFile(file(), bytes);
  {
    sqlite3* db = nullptr;
    // Opened for reading, so that looking at the damage does not alter the file.
    sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    auto verdict = [&](const char* sql) {
      sqlite3_stmt* s = nullptr;
      sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
      // The text belongs to the statement and is gone after finalize, so it is copied into a
      // string first. "?" means the query gave no row.
      std::string v = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "?";
      sqlite3_finalize(s);
      return v;
    };
    // Makes sure the damage is of the kind a quick check passes, so the move below has to come
    // from the full check.
    ASSERT_EQ(verdict("PRAGMA quick_check"), "ok") << "the damage the quick check misses";
    ASSERT_NE(verdict("PRAGMA integrity_check"), "ok");
    sqlite3_close(db);
  }
  const std::string original = readFile(file());
  auto store = openStore();
  ASSERT_EQ(asideFiles().size(), 1u);
  EXPECT_TRUE(readFile(asideFiles()[0]) == original);
  EXPECT_TRUE(store->isPersistent());
  EXPECT_TRUE(store->integrityOk());
}

TEST_F(PreferencesStoreTest, AForeignFileWithALeftoverJournalIsJudgedBeforeAnythingWritesToIt) {
  const fs::path path = file();
  // The writer has to die without any clean-up, which is possible only in a process of its own.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Another program's database, killed in the middle of a large change: its journal is hot.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=DELETE; CREATE TABLE preferences (name TEXT, amount REAL);"
                 "INSERT INTO preferences VALUES ('rent', 900);",
                 nullptr, nullptr, nullptr);
    // With a cache of two pages, SQLite has to write changed pages to the file before the commit.
    // The file is then half changed, and its journal holds what is needed to undo that.
    sqlite3_exec(db,
                 "PRAGMA cache_size=2; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                 "WHERE i < 3000) INSERT INTO preferences SELECT 'row' || i, i FROM n;",
                 nullptr, nullptr, nullptr);
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Without a journal left behind the rest would test an ordinary foreign file.
  ASSERT_TRUE(fs::exists(fs::path(path) += "-journal"));
  const std::string original = readFile(path);
  const std::string journal = readFile(fs::path(path) += "-journal");

  // SQLite rolls a hot journal back into the database when it first reads it, which would change
  // the file. The store must therefore reach its verdict without letting that happen to the
  // original.
  auto store = openStore();
  ASSERT_EQ(asideFiles().size(), 1u);
  EXPECT_TRUE(readFile(asideFiles()[0]) == original) << "not a byte of the foreign file was written";
  EXPECT_TRUE(readFile(fs::path(asideFiles()[0]) += "-journal") == journal) << "its journal went with it";
  // The message lists the columns that were found, which tells a reader why the file was not
  // accepted.
  EXPECT_TRUE(log->contains(LogLevel::Error, "name:0,amount:0"));
  EXPECT_TRUE(store->isPersistent());
  EXPECT_TRUE(store->setInt("TOTAL_GEMS", 1));
}

// The journal's check copies into a folder of its own inside the data folder: no guessable name in
// a shared folder, no copy in whatever the current folder is, and nothing left behind.
TEST_F(PreferencesStoreTest, TheJournalCheckCopiesIntoAFolderOfItsOwnBesideTheStore) {
  const fs::path path = file();
  const fs::path tmp = dir.path() / "tmp";
  fs::create_directory(tmp);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; CREATE TABLE preferences (name TEXT, amount REAL);", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db,
                 "PRAGMA cache_size=2; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                 "WHERE i < 3000) INSERT INTO preferences SELECT 'row' || i, i FROM n;",
                 nullptr, nullptr, nullptr);
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  waitpid(writer, &status, 0);
  ASSERT_TRUE(fs::exists(fs::path(path) += "-journal"));

  // In a child: a temporary folder that cannot be used, and a current folder that is gone.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The folder named here does not exist, so a copy meant for the temporary folder would fail.
    setenv("TMPDIR", (tmp / "absent").c_str(), 1);
    const fs::path gone = dir.path() / "gone";
    fs::create_directory(gone);
    // A process may remove the folder it stands in, and relative file names then lead nowhere.
    // Exit code 3 marks a failed set-up, apart from 1 for a store that fell back to memory.
    if (chdir(gone.c_str()) != 0 || rmdir(gone.c_str()) != 0) _exit(3);
    auto store = PreferencesStore::open(path);
    _exit(store->isPersistent() ? 0 : 1);
  }
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the check could not run: " << status;
  EXPECT_EQ(asideFiles().size(), 1u) << "the foreign file was judged and moved aside";
  // The check's folder must be gone again, whatever name followed the marker.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find("glam-store-check"), std::string::npos) << entry.path();
  EXPECT_TRUE(fs::is_empty(tmp));
}

// A file SQLite reads but will not write (its header asks for a newer writer): the game starts from
// what it holds, saves nothing, and the file keeps every byte.
TEST_F(PreferencesStoreTest, AFileThatCanBeReadButNotWrittenStartsFromItsValues) {
  {
    auto store = openStore();
    store->setInt("TOTAL_GEMS", 250);
    store->setString("Starlight Ball Gown", "HAS_BUYED");
  }
  // Back to a rollback journal, so the file is the whole saved game, then marked for a newer writer.
  {
    sqlite3* db = nullptr;
    sqlite3_open(file().c_str(), &db);
    // Changing the journal mode also folds the log into the main file, so the bytes read below
    // hold both values.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  std::string bytes = readFile(file());
  ASSERT_GT(bytes.size(), 100u);
  // Byte 18 of a SQLite header is the version needed for writing and byte 19 the one for reading.
  // A 3 in the first alone leaves the file readable but not writable.
  bytes[18] = 3;
  writeFile(file(), bytes);
  log->clear();

  auto store = openStore();
  EXPECT_EQ(store->getInt("TOTAL_GEMS"), 250);
  EXPECT_EQ(store->getString("Starlight Ball Gown"), "HAS_BUYED");
  EXPECT_FALSE(store->isPersistent());
  EXPECT_TRUE(store->setInt("TOTAL_GEMS", 290)) << "play goes on in memory";
  EXPECT_EQ(store->getInt("TOTAL_GEMS"), 290);
  EXPECT_EQ(log.count(LogLevel::Error, ""), 1);
  EXPECT_TRUE(log->contains(LogLevel::Error, "can be read but not written ("));
  EXPECT_TRUE(log->contains(LogLevel::Error, "readonly"));
  store.reset();
  // Compared after the store is closed, since closing could write too.
  EXPECT_TRUE(readFile(file()) == bytes) << "not a byte of the file was written";
  EXPECT_TRUE(asideFiles().empty());
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    EXPECT_FALSE(fs::exists(fs::path(file()) += suffix)) << suffix;

  // A file that cannot be read at all is still moved aside and a fresh store starts.
  bytes[18] = 1;
  // Now the version needed for reading is too new, while the one for writing is back to normal.
  bytes[19] = 3;
  writeFile(file(), bytes);
  store = openStore();
  // The saved 250 is out of reach, so the fresh store answers with the default.
  EXPECT_EQ(store->getInt("TOTAL_GEMS"), 0);
}

TEST_F(PreferencesStoreTest, MissingFoldersAreCreated) {
  const fs::path nested = dir.path() / "a" / "b" / "prefs.db";
  auto store = PreferencesStore::open(nested);
  EXPECT_TRUE(store->isPersistent());
  EXPECT_TRUE(store->setInt("a", 1));
  EXPECT_TRUE(fs::exists(nested));
}

TEST_F(PreferencesStoreTest, FallsBackToMemoryWhenNoFileCanBeMade) {
  writeFile(dir.path() / "plainfile", "x");
  // A plain file stands where a folder is needed, so neither the folder nor the database can be
  // made. Unlike missing permissions, this stops a privileged user too.
  const fs::path impossible = dir.path() / "plainfile" / "prefs.db";
  auto store = PreferencesStore::open(impossible);
  EXPECT_FALSE(store->isPersistent());
  // The store still reports the path it was asked for, although it holds no file there.
  EXPECT_EQ(store->path(), impossible);
  EXPECT_TRUE(log->contains(LogLevel::Error, impossible.string()));
  EXPECT_TRUE(store->setInt("TOTAL_GEMS", 20));
  EXPECT_EQ(store->getInt("TOTAL_GEMS"), 20);
  EXPECT_TRUE(store->transaction([&] { return store->setString("x", "y"); }));
  EXPECT_EQ(readFile(dir.path() / "plainfile"), "x");
}

// --- Durability: a child process is killed right after a write returned; the write must be there.

class PreferencesDurabilityTest : public PreferencesStoreTest {};

TEST_F(PreferencesDurabilityTest, EveryWriteThatReturnedSurvivesAKill) {
  for (int killAfter : {1, 25, 26, 27, 300}) {
    // The wait after the chosen report varies, so the kill meets a write at different moments: 25
    // gives 40 microseconds, 26 gives 80, 27 gives 120 and 300 gives none.
    const std::chrono::microseconds delay((killAfter % 4) * 40);
    SCOPED_TRACE(killAfter);
    fs::remove(file());
    const fs::path path = file();
    const std::vector<int32_t> reports = storage_test::runChildAndKill(
        [&](int fd) {
          auto store = PreferencesStore::open(path);
          for (int32_t i = 0; i < 100000; ++i) {
            // The value is computed from the key's number, so a value that landed under another
            // key would be noticed. Exit code 2 stands for a write that was refused.
            if (!store->setInt("k" + std::to_string(i), i * 7 + 1)) _exit(2);
            if (!store->setString("last", std::to_string(i))) _exit(2);
            // Sent after both writes have returned, so a report of i promises that both are on
            // disk.
            storage_test::report(fd, i);
          }
        },
        [&](int32_t i) { return i + 1 >= killAfter; }, delay);
    // Report i is the (i + 1)th, so the kill waits for at least killAfter reports.
    ASSERT_GE(reports.size(), static_cast<size_t>(killAfter));
    const int32_t lastReported = reports.back();

    auto store = openStore();
    ASSERT_TRUE(store->isPersistent());
    EXPECT_TRUE(store->integrityOk());
    for (int32_t i = 0; i <= lastReported; ++i) {
      ASSERT_EQ(store->getInt("k" + std::to_string(i), -1), i * 7 + 1) << "write " << i << " lost";
    }
    // At most the one write in flight at the kill went further than the reports.
    EXPECT_FALSE(store->hasKey("k" + std::to_string(lastReported + 2)));
    const int last = std::stoi(store->getString("last"));
    // The text is the second write of a round, so it may trail the newest key by one: after report
    // 24 it says 24 or 25.
    EXPECT_GE(last, lastReported);
    EXPECT_LE(last, lastReported + 1);
  }
}

TEST_F(PreferencesDurabilityTest, TransactionsSurviveAKillWholeOrNotAtAll) {
  constexpr int kWritesPerTransaction = 60;
  // Gives every write its own key, such as t3_12 for write 12 of transaction 3, so the survivors
  // can be counted for each transaction.
  auto txKey = [](int t, int j) { return "t" + std::to_string(t) + "_" + std::to_string(j); };
  for (int killInside : {0, 5, 40, 41, 42, 43}) {
    const std::chrono::microseconds delay((killInside % 4) * 50);
    SCOPED_TRACE(killInside);
    fs::remove(file());
    const fs::path path = file();
    // Reports: -(t + 1) when transaction t has begun writing, t once it has returned committed.
    const std::vector<int32_t> reports = storage_test::runChildAndKill(
        [&](int fd) {
          auto store = PreferencesStore::open(path);
          for (int32_t t = 0; t < 100000; ++t) {
            const bool ok = store->transaction([&] {
              for (int j = 0; j < kWritesPerTransaction; ++j) {
                if (!store->setInt(txKey(t, j), t)) return false;
                // Sent from inside the transaction, after its first write, so the kill comes while
                // there is something uncommitted. The 1 is added because 0 has no negative:
                // transaction 0 reports -1 here and 0 when committed.
                if (j == 0) storage_test::report(fd, -(t + 1));
              }
              // Written in the same transaction as the keys, so the count stands or falls with
              // them.
              return store->setInt("committed", t + 1);
            });
            if (!ok) _exit(2);
            storage_test::report(fd, t);
          }
        },
        [&](int32_t r) { return r == -(killInside + 1); }, delay);

    // Stays -1 if the kill came before any commit was reported.
    int32_t lastCommitted = -1;
    for (int32_t r : reports) {
      if (r >= 0) lastCommitted = r;
    }
    auto store = openStore();
    EXPECT_TRUE(store->integrityOk());
    const int committed = store->getInt("committed", 0);
    // With transaction 4 reported last, the count is at least 5. It is 6 if transaction 5 was
    // committed but killed before its report.
    EXPECT_GE(committed, lastCommitted + 1);
    EXPECT_LE(committed, lastCommitted + 2);
    for (int t = 0; t <= lastCommitted + 2; ++t) {
      int present = 0;
      for (int j = 0; j < kWritesPerTransaction; ++j) present += store->hasKey(txKey(t, j)) ? 1 : 0;
      // The stored count draws the line: transactions below it must have all 60 keys, and those
      // from it on must have none.
      if (t < committed) {
        EXPECT_EQ(present, kWritesPerTransaction) << "transaction " << t << " incomplete";
      } else {
        EXPECT_EQ(present, 0) << "transaction " << t << " partly landed";
      }
    }
  }
}

}  // namespace
