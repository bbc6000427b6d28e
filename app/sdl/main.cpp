#include <iostream>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/sdl/run_game.h"
#include "app/cli.h"
#include "app/game_context.h"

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
  // In a window, pictures are large blocks made and freed by the hundred: each gets its own
  // mapping, given back when freed (left to itself the allocator raises this bound to the largest
  // block freed so far and keeps freed pictures in its heaps, some 10 MB). Not headless: there the
  // software renderer takes a frame-sized scratch block for every scaled draw, and mapping each
  // one afresh costs a third more drawing time.
  if (!parsed.options.headless) mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // Rasters are made on worker threads and freed on the main one; with a heap per thread, each
  // worker's heap keeps what it once held (some 13 MB over a match). Two heaps cost no drawing time.
  mallopt(M_ARENA_MAX, 2);
#endif
  return app::runGame(parsed.options, app::runningExecutable(argv[0]));
}
