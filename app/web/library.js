// SDL's audio code calls these from JavaScript; emscripten's own SDL port asks for them the same
// way, and the game calls this once at start so they are linked in.
mergeInto(LibraryManager.library, {
  glam_link_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  glam_link_sdl_helpers: function () {}
});
