/*
 * Builds what a run of the game shares and takes it down in a fixed order. The context loads the
 * settings, seeds the generator and opens the store before it makes the runtime from them; the
 * event system, mail transport and scenes are then added to that runtime. RunLog ties the log
 * sinks to an object's lifetime, and the free functions at the end work out where the program and
 * its assets lie.
 */
#include "app/game_context.h"

#include "app/write_report.h"

#include <system_error>

#ifdef GLAM_MAIL_CURL
#include "engine/net/curl/curl_mail.h"
#endif
#include "engine/ui/event_system.h"
#include "game/scenes/scenes.h"

namespace app {

RunLog::RunLog(const std::filesystem::path& dataDir, bool toStderr, bool toFile) {
  if (toStderr) {
    stderr_ = std::make_shared<engine::StderrSink>();
    engine::addLogSink(stderr_);
  }
  if (!toFile) return;
  std::error_code ec;
  // The error code keeps this from throwing; a folder that could not be made shows up below as a
  // log file that does not open, and the run goes on without one.
  std::filesystem::create_directories(dataDir, ec);
  auto file = std::make_shared<engine::FileSink>(dataDir / kLogFileName);
  if (file->isOpen()) {
    file_ = file;
    engine::addLogSink(file_);
  } else {
    engine::logWarning("log file {} could not be opened", (dataDir / kLogFileName).string());
  }
}

RunLog::~RunLog() {
  // Each pointer is set only when its sink was added, so it also tells whether there is one to
  // remove.
  if (file_) engine::removeLogSink(file_);
  if (stderr_) engine::removeLogSink(stderr_);
}

namespace {
std::shared_ptr<engine::MailTransport> defaultMailTransport() {
#ifdef GLAM_MAIL_CURL
  return engine::makeCurlMailTransport();
#else
  return nullptr;
#endif
}
}  // namespace

GameContext::GameContext(engine::Platform& platform, engine::Clock& clock, const ContextConfig& config)
    : dataDir_(config.dataDir), assets_(config.assetRoots), log_(config.dataDir, config.logToStderr, config.logToFile) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  if (auto defaults = assets_.find("settings.ini")) settings_.loadFile(*defaults);
  for (const auto& f : config.settingsFiles) settings_.loadFile(f);

  if (config.seed) random_.seed(*config.seed);
  // The factory is called just once: the window run's takes the store out of a future, which gives
  // it up a single time.
  prefs_ = config.store ? config.store() : engine::PreferencesStore::open(dataDir_ / kStoreFileName);
  // Comes before the runtime and the scenes are given the store, so that their writes are already
  // watched.
  if (config.reportWritesFd >= 0) reportWrites(*prefs_, config.reportWritesFd);
  runtime_ = std::make_unique<engine::Runtime>(platform, clock, *prefs_, assets_, settings_, random_);
  runtime_->setDataFolder(dataDir_);
  engine::EventSystem::ensure(*runtime_);
  // The test is on the factory, not on its answer, so a factory that returns null is obeyed and
  // not replaced by the default.
  runtime_->setMailTransport(config.mailTransport ? config.mailTransport() : defaultMailTransport());
  game::GameServices services;
  services.ads = config.adNetworks ? config.adNetworks(*runtime_) : game::makeStandInNetworks(*runtime_);
  game::registerScenes(*runtime_, services);
}

GameContext::~GameContext() {
  // A mail still on its way gets a moment to be accepted (and then stored), not the rest of its
  // time limit: the player has asked the game to end.
  if (const auto& mail = runtime_->mailTransport()) mail->closing(kMailGraceSeconds);
  // The runtime was built on the store and so goes first. The log sinks are members declared
  // earlier and outlive both.
  runtime_.reset();
  prefs_.reset();
}

engine::EventSystem& GameContext::events() { return *engine::EventSystem::of(*runtime_); }

std::vector<std::filesystem::path> defaultAssetRoots(const std::filesystem::path& executable) {
  std::vector<std::filesystem::path> roots;
  std::error_code ec;
  if (!executable.empty()) {
    const auto folder = executable.parent_path();
    // For /opt/g/bin/glam-duel this gives /opt/g/share/glam-duel; the ".." is taken out of the
    // name without looking at the disk.
    const auto installed = (folder / ".." / "share" / "glam-duel").lexically_normal();
    if (std::filesystem::is_directory(installed, ec)) return {installed};
    const auto beside = folder / "assets";
    if (std::filesystem::is_directory(beside, ec)) roots.push_back(beside);
#ifdef GLAM_BUILD_TREE
    // Compared as names (both have their links resolved), so a program elsewhere looks nothing up
    // in the build tree.
    if (folder.lexically_normal() != std::filesystem::path(GLAM_BUILD_TREE).lexically_normal()) return roots;
#endif
  }
#ifdef GLAM_ASSET_DIRS
  std::string_view known = GLAM_ASSET_DIRS;
  // Splits at each bar: "a|b" adds a, then b. With no bar left, substr takes the whole rest and
  // the loop ends; a bar at the very end adds no empty folder.
  while (!known.empty()) {
    const auto semi = known.find('|');
    roots.emplace_back(std::string(known.substr(0, semi)));
    if (semi == std::string_view::npos) break;
    known.remove_prefix(semi + 1);
  }
#endif
  return roots;
}

std::filesystem::path runningExecutable(const char* argv0) {
  std::error_code ec;
  // On Linux this link names the running file. Where it cannot be read, argv0 is used instead.
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && self.is_absolute()) return self;
  if (!argv0 || !*argv0) return {};
  auto given = std::filesystem::weakly_canonical(argv0, ec);
  return ec ? std::filesystem::path(argv0) : given;
}

}  // namespace app
