// A store file of arbitrary bytes (a damaged card, a foreign file, a half-written page): the open
// either uses it, moves it aside untouched, or runs in memory; the game's reads and multi-writes on
// what it opened keep the store sound.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "engine/storage/preferences.h"
#include "game/state/pref_keys.h"
#include "game/state/stored_preferences.h"

namespace fs = std::filesystem;

namespace {

fs::path scratchFolder() {
  static const fs::path folder = [] {
    fs::path p = fs::temp_directory_path() / ("glam-store-fuzz-" + std::to_string(getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
  }();
  return folder;
}

std::string contentOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path folder = scratchFolder();
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  const fs::path file = folder / "preferences.sqlite";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  auto store = engine::PreferencesStore::open(file);
  if (!store) std::abort();

  // A file the store would not use is kept exactly as it was, under its own name or moved aside.
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos && name.find("-journal") == std::string::npos &&
        contentOf(entry.path()) != bytes)
      std::abort();
  }
  if (!store->isPersistent() && fs::exists(file) && contentOf(file) != bytes) std::abort();

  (void)game::totalGems(*store);
  (void)game::isSwitchOn(*store, game::keys::soundStatus);
  (void)store->getString(game::keys::user_email_id);
  // A damaged count makes the chat read up to its cap of entries; worth it only while the count is
  // small, or every mutation of such a file spends its time in the same loop.
  if (store->getInt(game::keys::chat_number) <= 64) (void)game::loadChat(*store);

  const int before = game::totalGems(*store);
  if (game::addReward(*store, 7)) {
    const int expected = before > std::numeric_limits<int>::max() - 7 ? std::numeric_limits<int>::max() : before + 7;
    if (game::totalGems(*store) != expected) std::abort();
  }
  const int balance = game::totalGems(*store);
  const bool bought = game::spendAndUnlock(*store, "Fuzz Dress", 5);
  if (bought != (store->getString("Fuzz Dress") == game::keys::HAS_BUYED)) std::abort();
  if (bought && game::totalGems(*store) != balance - 5) std::abort();
  if (!bought && game::totalGems(*store) != balance) std::abort();

  const int n = game::recordChatExchange(*store, "hello", "thanks, we read it");
  if (n > 0 &&
      (store->getInt(game::keys::chat_number) != n || store->getString(game::keys::userMessageKey(n)) != "hello"))
    std::abort();

  // The open checked the file whole; nothing written since may leave it damaged.
  if (store->isPersistent() && !store->integrityOk()) std::abort();
  return 0;
}
