#include "engine/storage/preferences.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <optional>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMs = 3000;
constexpr int kSchemaVersion = 1;
// Files SQLite keeps beside the database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

struct DbClose {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;

struct StmtFinalize {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

// A cached statement must be reset after each use, or it keeps the database's read snapshot open.
class StmtUse {
 public:
  explicit StmtUse(sqlite3_stmt* s) : s_(s) {}
  ~StmtUse() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  StmtUse(const StmtUse&) = delete;
  StmtUse& operator=(const StmtUse&) = delete;
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

bool bindText(sqlite3_stmt* s, int index, std::string_view text) {
  if (text.size() > static_cast<size_t>(INT_MAX)) return false;
  // The text outlives the step: every statement is stepped and reset before the caller returns.
  return sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK;
}

enum class Outcome {
  Ok,
  Unusable,  // SQLite calls the content not a database or malformed: move it aside
  Failed,    // anything else (I/O error, disk full, read-only, locked, not a plain file): leave it be
};

// Only SQLite's own verdict on the bytes condemns a file: an error of the disk or the system says
// nothing about the saved game in it, which the next start may read just fine.
Outcome classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return Outcome::Unusable;
    default: return Outcome::Failed;
  }
}

const char* kindOf(fs::file_type t) {
  switch (t) {
    case fs::file_type::directory: return "a directory";
    case fs::file_type::fifo: return "a pipe";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::character: return "a character device";
    case fs::file_type::block: return "a block device";
    default: return "not a regular file";
  }
}

// The store and its companions must be plain files: SQLite would wait forever on a pipe and fail
// on a folder with an error that looks like damage.
std::optional<std::string> notAPlainFile(const fs::path& file) {
  std::error_code ec;
  const auto check = [&](const fs::path& p) -> std::optional<std::string> {
    const auto type = fs::status(p, ec).type();
    if (type == fs::file_type::not_found || type == fs::file_type::regular) return std::nullopt;
    return p.string() + " is " + kindOf(type);
  };
  if (auto why = check(file)) return why;
  for (const char* suffix : kCompanionSuffixes) {
    fs::path companion = file;
    companion += suffix;
    if (auto why = check(companion)) return why;
  }
  return std::nullopt;
}

std::string timestampForName() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool pathTaken(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

fs::path withSuffix(const fs::path& p, const char* suffix) {
  fs::path out = p;
  out += suffix;
  return out;
}

// Renames the store file (and its companions) to a free "<name>.corrupt-<time>" name beside it.
std::optional<fs::path> moveAside(const fs::path& file) {
  const std::string base = file.filename().string() + ".corrupt-" + timestampForName();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    fs::path aside = file.parent_path() / (attempt == 0 ? base : base + "-" + std::to_string(attempt));
    bool free = !pathTaken(aside);
    for (const char* suffix : kCompanionSuffixes) free = free && !pathTaken(withSuffix(aside, suffix));
    if (!free) continue;

    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
      logError("Preferences store {} could not be moved aside to {}: {}", file.string(), aside.string(), ec.message());
      return std::nullopt;
    }
    for (const char* suffix : kCompanionSuffixes) {
      const fs::path companion = withSuffix(file, suffix);
      if (!pathTaken(companion)) continue;
      fs::rename(companion, withSuffix(aside, suffix), ec);
      if (ec) {
        // A stale log left beside a fresh store would be replayed into it.
        logError("Preferences store companion {} could not be moved aside: {}", companion.string(), ec.message());
        return std::nullopt;
      }
    }
    return aside;
  }
  logError("Preferences store {}: no free name to move it aside", file.string());
  return std::nullopt;
}

}  // namespace

struct PreferencesStore::Impl {
  fs::path path;
  bool persistent = false;
  Db db;
  Stmt get, has, put, begin, commit, rollback, savepoint, release, rollbackTo;
  int depth = 0;
  bool writeFailed = false;
  // The file this connection opened, to notice it being replaced or removed under the game.
  bool watchFile = false;
  dev_t device = 0;
  ino_t inode = 0;
  // The write-ahead log and its index beside it, as this connection made them (0: none).
  ino_t walInode = 0, shmInode = 0;
  WriteObserver observer;
  // The writes of the open transaction, and where each open savepoint began among them.
  std::vector<Write> pending;
  std::vector<std::size_t> savepointMarks;
  std::function<void()> committed;

  void notify(WritePhase phase, const std::vector<Write>& writes) const {
    if (observer && !writes.empty()) observer(phase, writes);
  }

  void landed() const {
    if (committed) committed();
  }

  std::string error() const { return db ? sqlite3_errmsg(db.get()) : "no database"; }

  bool exec(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
      logError("Preferences store {}: \"{}\" failed: {}", path.string(), sql, message ? message : sqlite3_errstr(rc));
    }
    sqlite3_free(message);
    return rc == SQLITE_OK;
  }

  // Runs a parameterless cached statement (transaction control).
  bool run(sqlite3_stmt* s, std::string_view what) {
    StmtUse use(s);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) {
      logError("Preferences store {}: could not {}: {}", path.string(), what, error());
      return false;
    }
    return true;
  }

  // Runs fn with the statement positioned on the key's row; false when the key is absent.
  template <typename Fn>
  bool withRow(sqlite3_stmt* s, std::string_view key, Fn&& fn) const {
    StmtUse use(s);
    if (!bindText(s, 1, key)) {
      logError("Preferences store {}: key too long to read", path.string());
      return false;
    }
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      fn(s);
      return true;
    }
    if (rc != SQLITE_DONE) {
      logError("Preferences store {}: reading \"{}\" failed: {}", path.string(), key, error());
    }
    return false;
  }

  template <typename BindValue>
  bool write(std::string_view key, std::variant<int, std::string_view> value, BindValue&& bindValue) {
    std::vector<Write> single;
    if (observer) {
      Write w{std::string(key), 0};
      if (const int* i = std::get_if<int>(&value)) w.value = *i;
      else w.value = std::string(std::get<std::string_view>(value));
      if (depth > 0) pending.push_back(std::move(w));
      else single.push_back(std::move(w));
    }
    notify(WritePhase::Landing, single);
    bool ok = false;
    {
      StmtUse use(put.get());
      if (!bindText(put.get(), 1, key) || !bindValue(put.get())) {
        logError("Preferences store {}: could not bind \"{}\"", path.string(), key);
      } else if (sqlite3_step(put.get()) != SQLITE_DONE) {
        logError("Preferences store {}: writing \"{}\" failed: {}", path.string(), key, error());
      } else {
        ok = true;
      }
    }
    if (!ok && depth > 0) writeFailed = true;
    if (!ok && depth > 0 && observer && !pending.empty()) pending.pop_back();
    if (ok && depth == 0) landed();
    notify(ok ? WritePhase::Landed : WritePhase::Failed, single);
    return ok;
  }

  Stmt prepare(const char* sql, int& rc) const {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return Stmt(raw);
  }
};

namespace {

struct Attempt {
  std::unique_ptr<PreferencesStore::Impl> impl;
  Outcome outcome = Outcome::Failed;
  std::string reason;
  bool readable = false;  // an existing file that a read-only connection read and judged sound
};

Attempt fail(Attempt a, Outcome outcome, std::string reason) {
  a.impl.reset();
  a.outcome = outcome;
  a.reason = std::move(reason);
  return a;
}

// The full check: the quick one misses keys out of order, after which reads miss rows and writes
// vanish. The store is small enough for it at every start.
std::pair<Outcome, std::string> checkReadable(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &raw, nullptr);
  Stmt check(raw);
  if (rc != SQLITE_OK) return {classify(rc), sqlite3_errmsg(db)};
  rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return {classify(rc), sqlite3_errmsg(db)};
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  const std::string verdict = text ? text : "";
  if (verdict != "ok") return {Outcome::Unusable, "integrity_check: " + verdict};
  return {Outcome::Ok, ""};
}

// A database that already has a table of our name must have exactly our two columns.
std::pair<Outcome, std::string> checkShape(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT group_concat(name || ':' || pk, ',') FROM pragma_table_info('preferences')",
                              -1, &raw, nullptr);
  Stmt columns(raw);
  if (rc != SQLITE_OK) return {classify(rc), sqlite3_errmsg(db)};
  rc = sqlite3_step(columns.get());
  if (rc != SQLITE_ROW) return {classify(rc), sqlite3_errmsg(db)};
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
  const std::string shape = text ? text : "";
  if (!shape.empty() && shape != "key:1,value:0") {
    return {Outcome::Unusable, "not a preferences store (its table has columns " + shape + ")"};
  }
  return {Outcome::Ok, ""};
}

std::pair<Outcome, std::string> checkContent(sqlite3* db) {
  auto verdict = checkReadable(db);
  if (verdict.first != Outcome::Ok) return verdict;
  return checkShape(db);
}

Db openForCheck(const fs::path& file, int flags, int& rc) {
  sqlite3* raw = nullptr;
  rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  Db db(raw);
  if (db) {
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }
  return db;
}

// A crash left a hot rollback journal, which only a writing connection can play back. It is played
// back into a copy first, so a foreign or damaged file is judged before anything writes to it. The
// copy goes into a folder of its own beside the store: a name nobody can guess or take first, on
// the same file system, and removed whatever the verdict.
std::pair<Outcome, std::string> checkWithJournal(const fs::path& file) {
  std::string folder = (file.parent_path() / ".glam-store-check-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    return {Outcome::Failed, "could not make a folder to check its leftover journal in (" +
                                 std::generic_category().message(errno) + ")"};
  }
  struct Scratch {
    fs::path path;
    ~Scratch() {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  } scratch{folder};
  std::error_code ec;
  const fs::path copy = scratch.path / file.filename();
  fs::copy_file(file, copy, ec);
  if (!ec) fs::copy_file(withSuffix(file, "-journal"), withSuffix(copy, "-journal"), ec);
  if (ec) return {Outcome::Failed, "could not copy it to check its leftover journal (" + ec.message() + ")"};
  int rc = SQLITE_OK;
  Db db = openForCheck(copy, SQLITE_OPEN_READWRITE, rc);
  return rc != SQLITE_OK ? std::pair{classify(rc), std::string(db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc))}
                         : checkContent(db.get());
}

// Inspects an existing file through a read-only connection that never checkpoints on close, so a
// damaged or foreign file is judged without a byte of it being written.
std::pair<Outcome, std::string> checkExisting(const fs::path& file) {
  int rc = SQLITE_OK;
  Db db = openForCheck(file, SQLITE_OPEN_READONLY, rc);
  if (rc != SQLITE_OK) return {classify(rc), db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc)};
  auto verdict = checkContent(db.get());
  if (verdict.first == Outcome::Failed && sqlite3_extended_errcode(db.get()) == SQLITE_READONLY_ROLLBACK) {
    db.reset();
    return checkWithJournal(file);
  }
  return verdict;
}

Attempt attemptOpen(const fs::path& file, bool inMemory) {
  Attempt a;
  a.impl = std::make_unique<PreferencesStore::Impl>();
  PreferencesStore::Impl& s = *a.impl;
  s.path = file;
  s.persistent = !inMemory;

  if (!inMemory) {
    if (auto why = notAPlainFile(file)) return fail(std::move(a), Outcome::Failed, *why);
  }
  if (!inMemory && pathTaken(file)) {
    if (auto [outcome, reason] = checkExisting(file); outcome != Outcome::Ok) {
      return fail(std::move(a), outcome, std::move(reason));
    }
    a.readable = true;
  }

  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (inMemory ? SQLITE_OPEN_MEMORY : 0);
  int rc = sqlite3_open_v2(inMemory ? ":memory:" : file.c_str(), &raw, flags, nullptr);
  s.db.reset(raw);
  if (rc != SQLITE_OK) {
    std::string reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return fail(std::move(a), Outcome::Failed, std::move(reason));
  }
  sqlite3_extended_result_codes(s.db.get(), 1);
  sqlite3_busy_timeout(s.db.get(), kBusyTimeoutMs);

  // Once more on the connection that will write, before it writes anything: the file may have
  // changed since it was judged, and the store never writes into a table of another shape.
  if (auto [outcome, reason] = checkShape(s.db.get()); outcome != Outcome::Ok) {
    return fail(std::move(a), outcome, std::move(reason));
  }

  if (!inMemory) {
    Stmt mode = s.prepare("PRAGMA journal_mode=WAL", rc);
    if (rc != SQLITE_OK || sqlite3_step(mode.get()) != SQLITE_ROW) {
      return fail(std::move(a), Outcome::Failed, "journal mode: " + s.error());
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
    if (std::string_view(text ? text : "") != "wal") {
      // Still durable with a rollback journal and full syncs, only slower.
      logWarning("Preferences store {}: write-ahead log not available, using journal mode {}", file.string(),
                 text ? text : "?");
    }
  }
  if (!s.exec("PRAGMA synchronous=FULL")) {
    return fail(std::move(a), Outcome::Failed, "synchronous: " + s.error());
  }

  // No declared type on value: SQLite then keeps each value's own type, which tells int from text.
  if (!s.exec("BEGIN IMMEDIATE;"
              "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"
              " WITHOUT ROWID;"
              "COMMIT;")) {
    if (!sqlite3_get_autocommit(s.db.get())) s.exec("ROLLBACK");
    return fail(std::move(a), Outcome::Failed, "schema: " + s.error());
  }
  {
    Stmt version = s.prepare("PRAGMA user_version", rc);
    if (rc == SQLITE_OK && sqlite3_step(version.get()) == SQLITE_ROW && sqlite3_column_int(version.get(), 0) == 0) {
      version.reset();
      s.exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
    }
  }

  struct Cached {
    Stmt* into;
    const char* sql;
  };
  const Cached cached[] = {
      {&s.get, "SELECT value FROM preferences WHERE key = ?1"},
      {&s.has, "SELECT 1 FROM preferences WHERE key = ?1"},
      {&s.put, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)"},
      {&s.begin, "BEGIN IMMEDIATE"},
      {&s.commit, "COMMIT"},
      {&s.rollback, "ROLLBACK"},
      {&s.savepoint, "SAVEPOINT nested"},
      {&s.release, "RELEASE nested"},
      {&s.rollbackTo, "ROLLBACK TO nested"},
  };
  for (const Cached& c : cached) {
    *c.into = s.prepare(c.sql, rc);
    if (rc != SQLITE_OK) {
      return fail(std::move(a), Outcome::Failed, std::string("preparing \"") + c.sql + "\": " + s.error());
    }
  }
  a.outcome = Outcome::Ok;
  return a;
}

}  // namespace

PreferencesStore::PreferencesStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreferencesStore::~PreferencesStore() = default;

std::unique_ptr<PreferencesStore> PreferencesStore::openInMemory() {
  Attempt a = attemptOpen(fs::path(), true);
  if (a.outcome != Outcome::Ok) {
    logError("Preferences store: even an in-memory store could not be opened: {}", a.reason);
    // Without SQLite there is no store at all; the caller still gets an object whose calls fail.
    auto empty = std::make_unique<Impl>();
    return std::unique_ptr<PreferencesStore>(new PreferencesStore(std::move(empty)));
  }
  return std::unique_ptr<PreferencesStore>(new PreferencesStore(std::move(a.impl)));
}

// A saved game SQLite reads but will not write (a file marked for a newer writer, a read-only
// folder, a full disk): the session starts from what it holds, in memory, and the file stays as it
// is. Null when it cannot be read after all.
std::unique_ptr<PreferencesStore> PreferencesStore::readOnlyCopy(const fs::path& file, const std::string& why) {
  int rc = SQLITE_OK;
  Db source = openForCheck(file, SQLITE_OPEN_READONLY, rc);
  if (rc != SQLITE_OK) return nullptr;
  Attempt memory = attemptOpen(fs::path(), true);
  if (memory.outcome != Outcome::Ok) return nullptr;
  Impl& s = *memory.impl;
  bool hasTable = false;
  {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(source.get(), "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'",
                            -1, &raw, nullptr);
    Stmt probe(raw);
    if (rc != SQLITE_OK) return nullptr;
    rc = sqlite3_step(probe.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return nullptr;
    hasTable = rc == SQLITE_ROW;
  }
  // Row by row rather than page by page: the pages carry the header that forbids writing.
  if (hasTable) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(source.get(), "SELECT key, value FROM preferences", -1, &raw, nullptr) != SQLITE_OK)
      return nullptr;
    Stmt rows(raw);
    if (!s.exec("BEGIN")) return nullptr;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
      StmtUse use(s.put.get());
      sqlite3_bind_value(s.put.get(), 1, sqlite3_column_value(rows.get(), 0));
      sqlite3_bind_value(s.put.get(), 2, sqlite3_column_value(rows.get(), 1));
      if (sqlite3_step(s.put.get()) != SQLITE_DONE) break;
    }
    if (rc != SQLITE_DONE) {
      s.exec("ROLLBACK");
      return nullptr;
    }
    if (!s.exec("COMMIT")) return nullptr;
  }
  s.path = file;
  logError(
      "Preferences store {} can be read but not written ({}); the game starts from what it holds, keeping "
      "preferences in memory only: nothing will be saved, and the file is left as it is",
      file.string(), why);
  return std::unique_ptr<PreferencesStore>(new PreferencesStore(std::move(memory.impl)));
}

std::unique_ptr<PreferencesStore> PreferencesStore::open(const fs::path& file) {
  auto inMemoryFallback = [&file](std::string_view why) {
    logError("Preferences store {}: {}; keeping preferences in memory only, nothing will be saved", file.string(), why);
    auto store = openInMemory();
    store->impl_->path = file;
    return store;
  };

  std::error_code ec;
  if (file.has_parent_path() && !fs::exists(file.parent_path(), ec)) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) return inMemoryFallback("cannot create its folder (" + ec.message() + ")");
  }

  Attempt a = attemptOpen(file, false);
  if (a.outcome == Outcome::Unusable) {
    const std::optional<fs::path> aside = moveAside(file);
    if (!aside) return inMemoryFallback("the file is unusable (" + a.reason + ") and stays in place");
    logError("Preferences store {} is unusable ({}); moved it aside to {} and started a fresh store", file.string(),
             a.reason, aside->string());
    a = attemptOpen(file, false);
  }
  if (a.outcome != Outcome::Ok && a.readable) {
    if (auto store = readOnlyCopy(file, a.reason)) return store;
  }
  if (a.outcome != Outcome::Ok) return inMemoryFallback("cannot be opened (" + a.reason + ")");
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) {
    a.impl->watchFile = true;
    a.impl->device = st.st_dev;
    a.impl->inode = st.st_ino;
    if (::stat(withSuffix(file, "-wal").c_str(), &st) == 0) a.impl->walInode = st.st_ino;
    if (::stat(withSuffix(file, "-shm").c_str(), &st) == 0) a.impl->shmInode = st.st_ino;
  }
  return std::unique_ptr<PreferencesStore>(new PreferencesStore(std::move(a.impl)));
}

int PreferencesStore::getInt(std::string_view key, int defaultValue) const {
  if (!impl_->get) return defaultValue;
  int result = defaultValue;
  impl_->withRow(impl_->get.get(), key, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_INTEGER) return;
    const sqlite3_int64 v = sqlite3_column_int64(s, 0);
    if (v < INT32_MIN || v > INT32_MAX) {
      logWarning("Preferences store {}: \"{}\" holds {}, outside 32 bits; using the default", impl_->path.string(), key,
                 static_cast<long long>(v));
      return;
    }
    result = static_cast<int>(v);
  });
  return result;
}

std::string PreferencesStore::getString(std::string_view key, std::string_view defaultValue) const {
  std::string result(defaultValue);
  if (!impl_->get) return result;
  impl_->withRow(impl_->get.get(), key, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    result.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
  });
  return result;
}

namespace {
// The first key past every key that starts with `prefix`; empty when there is none (all 0xff).
std::string pastPrefix(std::string_view prefix) {
  std::string end(prefix);
  while (!end.empty() && static_cast<unsigned char>(end.back()) == 0xff) end.pop_back();
  if (!end.empty()) end.back() = static_cast<char>(static_cast<unsigned char>(end.back()) + 1);
  return end;
}
}  // namespace

bool PreferencesStore::forEachString(const std::vector<std::string_view>& prefixes, const StringVisitor& fn) const {
  if (!impl_->db || prefixes.empty()) return prefixes.empty();
  // A key range per prefix rather than LIKE or GLOB: the primary key answers each with one seek,
  // and no character of a prefix is taken for a pattern. UNION ALL, not OR: SQLite would gather
  // the rows of an OR in a temporary index first.
  std::vector<std::string> ends;
  std::string sql;
  for (std::size_t i = 0; i < prefixes.size(); ++i) {
    ends.push_back(pastPrefix(prefixes[i]));
    if (i) sql += " UNION ALL ";
    sql += "SELECT key, value FROM preferences WHERE key >= ?" + std::to_string(2 * i + 1);
    if (!ends.back().empty()) sql += " AND key < ?" + std::to_string(2 * i + 2);
  }
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(impl_->db.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    logError("Preferences store {}: could not read keys by prefix: {}", impl_->path.string(), impl_->error());
    sqlite3_finalize(raw);
    return false;
  }
  Stmt s(raw);
  for (std::size_t i = 0; i < prefixes.size(); ++i) {
    if (!bindText(s.get(), static_cast<int>(2 * i + 1), prefixes[i]) ||
        (!ends[i].empty() && !bindText(s.get(), static_cast<int>(2 * i + 2), ends[i]))) {
      logError("Preferences store {}: prefix too long to read", impl_->path.string());
      return false;
    }
  }
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(s.get(), 1) != SQLITE_TEXT) continue;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    const std::size_t keyBytes = static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 0));
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
    const std::size_t valueBytes = static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 1));
    fn(std::string_view(key ? key : "", keyBytes), std::string_view(value ? value : "", valueBytes));
  }
  s.reset();
  // A read of this size leaves the page cache full of pages nothing reads again soon.
  sqlite3_db_release_memory(impl_->db.get());
  if (rc != SQLITE_DONE) {
    logError("Preferences store {}: reading keys by prefix failed: {}", impl_->path.string(), impl_->error());
    return false;
  }
  return true;
}

bool PreferencesStore::hasKey(std::string_view key) const {
  if (!impl_->has) return false;
  return impl_->withRow(impl_->has.get(), key, [](sqlite3_stmt*) {});
}

// A store file replaced or removed while the game runs (a restore, a sync tool, a cleaner) is not
// ours any more: writing on would go to a file nobody will read, or clobber the one put there. The
// session carries on in memory with everything it had, and the file now there is left alone.
void PreferencesStore::checkFileStillOurs() {
  if (!impl_->watchFile || impl_->depth > 0) return;
  struct stat st {};
  if (::stat(impl_->path.c_str(), &st) == 0 && st.st_dev == impl_->device && st.st_ino == impl_->inode) return;
  logError(
      "Preferences store {} was replaced or removed while the game ran; the file there now is left alone "
      "and preferences are kept in memory only from here on, nothing more will be saved",
      impl_->path.string());
  Attempt memory = attemptOpen(fs::path(), true);
  if (memory.outcome != Outcome::Ok) {
    impl_->watchFile = false;
    return;
  }
  sqlite3_backup* copy = sqlite3_backup_init(memory.impl->db.get(), "main", impl_->db.get(), "main");
  if (!copy || sqlite3_backup_step(copy, -1) != SQLITE_DONE) {
    logError("Preferences store {}: this session's preferences could not all be carried over: {}", impl_->path.string(),
             sqlite3_errmsg(memory.impl->db.get()));
  }
  if (copy) sqlite3_backup_finish(copy);
  memory.impl->path = impl_->path;
  memory.impl->observer = std::move(impl_->observer);
  memory.impl->committed = std::move(impl_->committed);
  const fs::path file = impl_->path;
  const dev_t device = impl_->device;
  const std::pair<const char*, ino_t> companions[] = {{"-wal", impl_->walInode}, {"-shm", impl_->shmInode}};
  impl_ = std::move(memory.impl);
  // Our log left beside the new file would be played into it at the next start: it goes, unless
  // whoever put the file there brought a log of their own.
  for (const auto& [suffix, ours] : companions) {
    const fs::path companion = withSuffix(file, suffix);
    if (ours != 0 && ::stat(companion.c_str(), &st) == 0 && st.st_dev == device && st.st_ino == ours) {
      std::error_code ec;
      fs::remove(companion, ec);
    }
  }
}

bool PreferencesStore::setInt(std::string_view key, int value) {
  checkFileStillOurs();
  if (!impl_->put) return false;
  return impl_->write(key, value, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 2, value) == SQLITE_OK; });
}

bool PreferencesStore::setString(std::string_view key, std::string_view value) {
  checkFileStillOurs();
  if (!impl_->put) return false;
  return impl_->write(key, value, [value](sqlite3_stmt* s) { return bindText(s, 2, value); });
}

bool PreferencesStore::transaction(const std::function<bool()>& fn) {
  checkFileStillOurs();
  Impl& s = *impl_;
  if (!s.begin) return false;
  const bool outer = s.depth == 0;
  if (!s.run(outer ? s.begin.get() : s.savepoint.get(), "begin a transaction")) return false;
  if (outer) {
    s.pending.clear();
    s.savepointMarks.clear();
  } else {
    s.savepointMarks.push_back(s.pending.size());
  }

  const bool outerWriteFailed = s.writeFailed;
  s.writeFailed = false;
  ++s.depth;
  bool ok = false;
  try {
    ok = fn();
  } catch (const std::exception& e) {
    logError("Preferences store {}: a transaction threw ({}); rolling it back", s.path.string(), e.what());
  } catch (...) {
    logError("Preferences store {}: a transaction threw; rolling it back", s.path.string());
  }
  --s.depth;
  const bool mineFailed = s.writeFailed;
  s.writeFailed = outerWriteFailed;

  std::size_t mark = 0;
  if (!outer) {
    mark = s.savepointMarks.empty() ? 0 : s.savepointMarks.back();
    if (!s.savepointMarks.empty()) s.savepointMarks.pop_back();
  }
  if (!outer && sqlite3_get_autocommit(s.db.get())) {
    // SQLite already dropped the whole transaction (after an I/O error); the outer level must fail.
    s.writeFailed = true;
    s.pending.clear();
    return false;
  }
  if (ok && !mineFailed) {
    if (outer) {
      const std::vector<Write> batch = std::move(s.pending);
      s.pending.clear();
      s.notify(WritePhase::Landing, batch);
      const bool committed = s.run(s.commit.get(), "commit a transaction");
      // A failed commit may leave the transaction open.
      if (!committed && !sqlite3_get_autocommit(s.db.get())) s.run(s.rollback.get(), "roll back a transaction");
      if (committed) s.landed();
      s.notify(committed ? WritePhase::Landed : WritePhase::Failed, batch);
      return committed;
    }
    if (s.run(s.release.get(), "commit a transaction")) return true;
  }
  if (!outer && s.pending.size() > mark) s.pending.resize(mark);
  if (outer) {
    s.pending.clear();
    if (!sqlite3_get_autocommit(s.db.get())) s.run(s.rollback.get(), "roll back a transaction");
  } else {
    s.run(s.rollbackTo.get(), "roll back a nested transaction");
    s.run(s.release.get(), "close a nested transaction");
  }
  return false;
}

void PreferencesStore::setWriteObserver(WriteObserver observer) { impl_->observer = std::move(observer); }
void PreferencesStore::onCommitted(std::function<void()> fn) { impl_->committed = std::move(fn); }

const fs::path& PreferencesStore::path() const { return impl_->path; }

bool PreferencesStore::isPersistent() const { return impl_->persistent && impl_->db != nullptr; }

bool PreferencesStore::integrityOk() const {
  if (!impl_->db) return false;
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(impl_->db.get(), "PRAGMA integrity_check", -1, &raw, nullptr) != SQLITE_OK) {
    return false;
  }
  Stmt check(raw);
  if (sqlite3_step(check.get()) != SQLITE_ROW) return false;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  return text && std::string_view(text) == "ok";
}

}  // namespace engine
