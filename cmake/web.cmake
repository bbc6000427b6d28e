# Targets of the browser build, named as the desktop's find modules name them, over the static
# WebAssembly libraries that scripts/web.sh builds into GLAM_WEB_PREFIX.
set(GLAM_WEB_PREFIX "" CACHE PATH "Prefix holding the WebAssembly builds of SDL2, its libraries, SQLite, fmt and nlohmann-json")
if(NOT EXISTS "${GLAM_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no WebAssembly libraries in '${GLAM_WEB_PREFIX}': build with scripts/web.sh")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${GLAM_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${GLAM_WEB_PREFIX}")

# C++ exceptions are caught in the game (a broken catalogue, a failed transaction), so they must
# be caught here too; emscripten turns catching off unless asked. With WebAssembly's own exception
# instructions (every browser that installs the page as an app has them) rather than a call out to
# JavaScript around each call that may throw: smaller code.
add_compile_options(-fwasm-exceptions)
# Its libc++ has only the experimental coroutine header, which clang 14 calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
# The page's first download is what a player waits for: the game is built for size and
# optimised across its files at the link (after the build type's -O3, so these win).
add_compile_options(-Oz -flto)
add_link_options(-Oz -flto)

find_package(fmt REQUIRED CONFIG)
find_package(nlohmann_json 3 REQUIRED CONFIG)

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE "${GLAM_WEB_PREFIX}/include")
target_link_libraries(SQLite::SQLite3 INTERFACE "${GLAM_WEB_PREFIX}/lib/libsqlite3.a")

# Without -pthread the browser build has no threads; the code runs its work on the caller.
add_library(Threads::Threads INTERFACE IMPORTED)

# Static libraries, in link order: each before what it uses.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${GLAM_WEB_PREFIX}/include/SDL2" "${GLAM_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${GLAM_WEB_PREFIX}/lib/libSDL2_ttf.a" "${GLAM_WEB_PREFIX}/lib/libSDL2_image.a"
  "${GLAM_WEB_PREFIX}/lib/libSDL2_mixer.a" "${GLAM_WEB_PREFIX}/lib/libSDL2.a"
  "${GLAM_WEB_PREFIX}/lib/libfreetype.a")

add_library(PkgConfig::PCRE2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::PCRE2 INTERFACE "${GLAM_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::PCRE2 INTERFACE "${GLAM_WEB_PREFIX}/lib/libpcre2-8.a")
