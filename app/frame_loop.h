#pragma once
// The platform-free half of a run: entering the first scene, one frame with the script's step
// before it, and what happens at exit (the last screenshot, the tree dump).
#include <functional>
#include <iosfwd>
#include <optional>

#include "app/cli.h"
#include "app/game_context.h"
#include "app/script.h"
#include "engine/scene/scene.h"

namespace app {

// Loads the asked first scene. Another scene than the menu is entered as if from the menu, so the
// sound manager and advertising every screen expects are up; `frame` runs one frame meanwhile.
bool enterFirstScene(GameContext& context, const Options& options, const std::function<void()>& frame);

struct Loop {
  GameContext& context;
  const Options& options;
  std::optional<ScriptRunner> script;

  // One frame with the script's step before it; false when the game should stop.
  bool frame(int& status);
};

// The last screenshot and the tree dump, when asked for.
void finish(GameContext& context, const Options& options);

// One line per object: path, active flag, component types.
void dumpTree(const engine::Scene& scene, std::ostream& out);

// Reads the script named on the command line; false (the reason printed) when it cannot be used.
bool loadScript(const Options& options, std::optional<ScriptRunner>& script);
// False (one line printed) when a settings file named on the command line cannot be used.
bool checkSettingsFiles(const Options& options);

}  // namespace app
