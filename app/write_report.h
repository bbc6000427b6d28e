#pragma once
// --report-writes: every store write told to an open descriptor the moment it lands, one line each,
// so a crash test that kills the game knows exactly which writes had returned.
#include "engine/storage/preferences.h"

namespace app {

// Lines are JSON: {"phase":"landing"|"landed"|"failed","kept_in":"file"|"memory",
// "writes":[{"key":K,"int":N}|{"key":K,"text_hex":H}]}; "memory" when the store could not use its file.
// "landing" goes out before the writes reach the file, "landed" once the call has returned; each
// line is written whole with one write(2), so it is in the descriptor's file when the call returns.
void reportWrites(engine::PreferencesStore& store, int fd);

}  // namespace app
