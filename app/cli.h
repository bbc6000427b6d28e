#pragma once
// The command line of glam-duel.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  std::filesystem::path dataDir;  // empty: SDL's per-user preference folder
  std::vector<std::filesystem::path> settingsFiles;
  std::optional<std::uint64_t> seed;
  bool headless = false;
  int width = 0, height = 0;  // --size: the window's, or headless the drawing's; 0: the default
  std::optional<double> seconds;
  std::filesystem::path screenshot;
  std::string scene = "MainScene";
  std::filesystem::path script;
  std::filesystem::path frameLog;  // empty: no frame-time log
  bool dumpTree = false;
  int reportWritesFd = -1;
  bool showVersion = false;
  bool showHelp = false;
};

struct ParseResult {
  Options options;
  std::string error;  // one line; empty when the arguments were good
};

ParseResult parseArguments(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
