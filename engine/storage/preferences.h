#pragma once
// The preferences store: a typed key-value table (32-bit integers and strings) in one SQLite file.
// Every write is durable when it returns true; writes inside transaction() land together or not at all.
// Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PreferencesStore {
 public:
  // Opens or creates the store file. A file that is unreadable or is not a database is never
  // overwritten: it is moved aside (an error line names both paths) and a fresh store starts.
  // A file that can be read but not written (marked for a newer SQLite's writers, in a read-only
  // folder, on a full disk) is read into memory: the game starts from its values and saves
  // nothing, one error line says why, and the file is left untouched.
  // If even that fails, an in-memory store is used (error logged) so the game still runs.
  // A file replaced or removed while the store is open is left alone from then on: one error line,
  // and the session goes on in memory with everything it held.
  static std::unique_ptr<PreferencesStore> open(const std::filesystem::path& file);
  // A store that lives only as long as this object; for tools and tests that need no file.
  static std::unique_ptr<PreferencesStore> openInMemory();
  ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  // An absent key, or one that holds the other type, reads as the default.
  int getInt(std::string_view key, int defaultValue = 0) const;
  std::string getString(std::string_view key, std::string_view defaultValue = "") const;
  bool hasKey(std::string_view key) const;
  // Every string stored under a key that starts with one of `prefixes`, read in one query:
  // fn(key, value) for each, in no particular order (values of the other type are left out). False, with an
  // error line, when the read failed; what was read by then has been passed on.
  using StringVisitor = std::function<void(std::string_view key, std::string_view value)>;
  bool forEachString(const std::vector<std::string_view>& prefixes, const StringVisitor& fn) const;
  bool setInt(std::string_view key, int value);
  bool setString(std::string_view key, std::string_view value);

  // Runs fn in one transaction: all of its writes land, or none. fn returning false, throwing, or
  // any write inside it failing rolls back. Nested calls roll back only their own part.
  bool transaction(const std::function<bool()>& fn);

  // Who wants to know exactly what has been stored (a crash test, a sync): told of each single write,
  // or each outer transaction's writes as one batch, once right before they go to the file
  // (Landing) and once when that call has returned (Landed, or Failed when nothing of it stuck).
  struct Write {
    std::string key;
    std::variant<int, std::string> value;
  };
  enum class WritePhase { Landing, Landed, Failed };
  using WriteObserver = std::function<void(WritePhase, const std::vector<Write>&)>;
  void setWriteObserver(WriteObserver observer);

  // Called after every write that has landed in the file: one outside a transaction, or the
  // commit of the outermost one. Where the file system keeps files in memory until told (a web
  // page's storage), this is where they are flushed.
  void onCommitted(std::function<void()> fn);

  // The file asked for at open, also when the store fell back to memory.
  const std::filesystem::path& path() const;
  // False when the store could not use its file and keeps everything in memory only.
  bool isPersistent() const;
  bool integrityOk() const;

  struct Impl;

 private:
  explicit PreferencesStore(std::unique_ptr<Impl> impl);
  static std::unique_ptr<PreferencesStore> readOnlyCopy(const std::filesystem::path& file, const std::string& why);
  void checkFileStillOurs();
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
