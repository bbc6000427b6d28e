#include <iostream>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/cli.h"
#include "app/game_context.h"
#include "app/sdl/run_game.h"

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
#if defined(__GLIBC__)
  // Rasters are made on worker threads and freed on the main one; with a heap per thread, each
  // worker's heap keeps what it once held (some 13 MB over a match). Two heaps cost no drawing time.
  mallopt(M_ARENA_MAX, 2);
#endif
  return app::runGame(parsed.options, app::runningExecutable(argv[0]));
}
