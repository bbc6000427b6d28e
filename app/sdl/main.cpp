#include <iostream>
#include <string>
#include <vector>

#include "app/sdl/run_game.h"
#include "app/cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = app::parseArguments(args);
  if (!parsed.error.empty()) {
    std::cerr << "glam-duel: " << parsed.error << "\n";
    return 2;
  }
  if (parsed.options.showHelp) {
    std::cout << app::usage();
    return 0;
  }
  if (parsed.options.showVersion) {
    std::cout << "glam-duel " << GLAM_VERSION << "\n";
    return 0;
  }
  return app::runGame(parsed.options, argv[0]);
}
