#pragma once
// Runs the game as the command line asks: in a window, or headless on a virtual clock (drawn
// offscreen when pictures are wanted). The one part of the app that sees the SDL platform.
#include <filesystem>

#include "app/cli.h"

namespace app {

// Returns the process exit status.
int runGame(const Options& options, const std::filesystem::path& executable);

}  // namespace app
