// SDL's audio code calls these from JavaScript; emscripten's own SDL port asks for them the same
// way, and the game calls this once at start so they are linked in.
mergeInto(LibraryManager.library, {
  glam_link_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  glam_link_sdl_helpers: function () {},
  // SDL sizes a high-density canvas by this ratio: above twice the page's pixels a phone's screen
  // shows no sharper text, only costs more pixels to draw (a ratio of 3 draws 2.25 times as many).
  emscripten_get_device_pixel_ratio: function () {
    var ratio = typeof devicePixelRatio === 'number' && devicePixelRatio > 0 ? devicePixelRatio : 1;
    return Math.min(ratio, 2);
  }
});
