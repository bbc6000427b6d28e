// Sanitized test programs only. A leak report names the library that made the allocation, and
// the leak suppressions go by that name; a library SDL has already unloaded at exit (a video
// driver, the GL stack) has no name any more. So these programs never unload a library.
extern "C" int dlclose(void*) { return 0; }
