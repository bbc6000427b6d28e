#pragma once
// Everything a running game needs, wired once: settings, assets, the store in the data folder,
// the log file, the runtime with the game's scenes, and the interface's event system. The
// desktop game and the test harness build the same context over different platforms and clocks.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/net/mail.h"
#include "engine/platform/platform.h"
#include "engine/scene/runtime.h"
#include "engine/storage/assets.h"
#include "engine/storage/preferences.h"
#include "game/services/ad_networks.h"

namespace engine {
class EventSystem;
}

namespace app {

struct ContextConfig {
  std::filesystem::path dataDir;
  std::vector<std::filesystem::path> settingsFiles;  // merged in order over the carried defaults
  std::vector<std::filesystem::path> assetRoots;
  bool logToStderr = true;
  bool logToFile = true;              // the data folder's log file
  std::optional<std::uint64_t> seed;  // of the game's random generator; empty: its default
  // The advertising networks; empty: our own stand-ins.
  std::function<game::AdNetworks(engine::Runtime&)> adNetworks;
  // The mail transport; empty: libcurl's. A factory answering null makes a build without mail.
  std::function<std::shared_ptr<engine::MailTransport>()> mailTransport;
  // An open descriptor told of every store write as it lands (one JSON line each); -1: none.
  int reportWritesFd = -1;
  // The store in the data folder, opened ahead (a window opens it while its renderer is made);
  // empty: the context opens it.
  std::function<std::unique_ptr<engine::PreferencesStore>()> store;
};

// The log's sinks for a whole run: stderr and the data folder's log file, added at once so even
// the platform's start-up lines are kept.
class RunLog {
 public:
  RunLog(const std::filesystem::path& dataDir, bool toStderr, bool toFile);
  ~RunLog();
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

 private:
  std::shared_ptr<engine::LogSink> file_;
  std::shared_ptr<engine::LogSink> stderr_;
};

class GameContext {
 public:
  GameContext(engine::Platform& platform, engine::Clock& clock, const ContextConfig& config);
  ~GameContext();

  engine::Runtime& runtime() { return *runtime_; }
  engine::PreferencesStore& prefs() { return *prefs_; }
  engine::Assets& assets() { return assets_; }
  engine::Settings& settings() { return settings_; }
  // The runtime's.
  engine::EventSystem& events();
  engine::Random& random() { return random_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

 private:
  std::filesystem::path dataDir_;
  engine::Settings settings_;
  engine::Assets assets_;
  engine::Random random_;
  RunLog log_;
  std::unique_ptr<engine::PreferencesStore> prefs_;
  std::unique_ptr<engine::Runtime> runtime_;
};

// The carried asset folders. An installed game reads only share/glam-duel beside its bin/ folder,
// under whatever prefix it was installed or moved to. Otherwise assets/ beside the executable, then
// the folders the build knows, but those only for an executable in the build tree (or none given:
// tests and benchmarks), so a copy elsewhere never reads the source tree. Empty: nothing found.
std::vector<std::filesystem::path> defaultAssetRoots(const std::filesystem::path& executable);

// The running program's own file as the system names it, with links resolved; else `argv0`.
std::filesystem::path runningExecutable(const char* argv0);

inline constexpr std::string_view kStoreFileName = "preferences.sqlite";
// How long a mail under way may still take once the game is closing.
inline constexpr double kMailGraceSeconds = 1.0;
inline constexpr std::string_view kLogFileName = "glam-duel.log";

}  // namespace app
