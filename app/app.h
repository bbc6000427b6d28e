#pragma once
// Runs the game as the command line asks: in a window, or headless on a virtual clock.
#include <filesystem>
#include <iosfwd>

#include "app/cli.h"
#include "engine/scene/scene.h"

namespace app {

// Returns the process exit status.
int runGame(const Options& options, const std::filesystem::path& executable);

// One line per object: path, active flag, component types.
void dumpTree(const engine::Scene& scene, std::ostream& out);

}  // namespace app
