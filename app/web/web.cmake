# The browser build of the game: a page, its script and .wasm, and one packed data file holding
# the assets, the generated sound clips and the fonts (cut down to the game's characters).
# Included from app/CMakeLists.txt; app/web/make_site.py makes the installable page from it.
set(WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(WEB_OUT ${CMAKE_BINARY_DIR}/web)

# The fonts the desktop finds among Debian's, carried inside the data file where the renderer
# looks for carried ones.
set(GLAM_WEB_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)

add_executable(glam-duel web_main.cpp)
target_link_libraries(glam-duel PRIVATE app engine_sdl)
set_target_properties(glam-duel PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${WEB_OUT})
add_dependencies(glam-duel generated_assets web_audio web_fonts)

# The fonts cut down to what the game can show: its own texts and what a player may type in the
# support form (Latin, Latin-1, Latin Extended-A, common punctuation and symbols). A character
# outside is drawn as the font's missing-glyph box, kept with its outline. A fifth of the size.
# Without their hinting programs (a third of what is left): FreeType's own hinter fits the
# outlines to the pixels instead, and the canvas draws at up to twice the CSS size anyway.
# Without their OpenType layout tables (a fifth of the rest): the page's SDL_ttf has no shaper,
# and FreeType kerns from the kern table alone.
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(GLAM_WEB_FONT_CHARACTERS
  "U+0020-007E,U+00A0-017F,U+0192,U+02C6-02C7,U+02D8-02DD,U+2013-2014,U+2018-201E,U+2020-2022,U+2026,U+2030,U+2039-203A,U+20AC,U+2122,U+2190-2193,U+2212,U+FFFD")
set(WEB_FONTS ${WEB_OUT}/fonts)
set(web_font_files)
foreach(font IN LISTS GLAM_WEB_FONTS)
  get_filename_component(font_name ${font} NAME)
  add_custom_command(OUTPUT ${WEB_FONTS}/${font_name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_FONTS}
    COMMAND ${PYFTSUBSET} ${font} --unicodes=${GLAM_WEB_FONT_CHARACTERS} --drop-tables+=GSUB,GPOS,GDEF --notdef-outline --no-hinting
            --name-IDs=* --output-file=${WEB_FONTS}/${font_name}
    DEPENDS ${font} ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Cutting ${font_name} down to the characters the game shows"
    VERBATIM)
  list(APPEND web_font_files ${WEB_FONTS}/${font_name})
endforeach()
add_custom_target(web_fonts DEPENDS ${web_font_files})

# The generated clips go in as Ogg Vorbis: WAV barely shrinks under gzip, and the page's first
# download is what a player waits for. The audio code plays an .ogg beside a clip in its place.
set(WEB_AUDIO ${WEB_OUT}/audio)
set(WEB_LATER_AUDIO ${WEB_OUT}/later/audio)
find_program(OGGENC oggenc REQUIRED)
add_custom_target(web_audio
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_BINARY_DIR}/generated/audio -DOUT=${WEB_AUDIO} -DLATER=${WEB_LATER_AUDIO}
          -DOGGENC=${OGGENC} -P ${WEB_DIR}/encode_audio.cmake
  COMMENT "Encoding the sound clips for the page"
  VERBATIM)
add_dependencies(web_audio generated_assets)

# The music is two thirds of the packed data and no screen needs it to be drawn; the match's
# effects are not played before a match: they are packed apart (glam-duel-later.data and its
# loader), which the page fetches once the art below has arrived. Its marker file tells the game
# it has arrived (the whole pack is written in one go).
set(GLAM_LATER_MARKER "/assets/.later")
find_program(FILE_PACKAGER file_packager PATHS /usr/share/emscripten/tools REQUIRED)
add_custom_target(web_later
  COMMAND ${CMAKE_COMMAND} -E touch ${WEB_OUT}/later/marker
  COMMAND ${FILE_PACKAGER} ${WEB_OUT}/glam-duel-later.data --preload ${WEB_LATER_AUDIO}@/assets/audio
          --preload ${WEB_OUT}/later/marker@${GLAM_LATER_MARKER} --js-output=${WEB_OUT}/glam-duel-later.js
  WORKING_DIRECTORY ${WEB_OUT}
  COMMENT "Packing the music and the match's sounds for the page's second download"
  VERBATIM)
add_dependencies(web_later web_audio)
add_dependencies(glam-duel web_later)
target_compile_definitions(glam-duel PRIVATE GLAM_LATER_MARKER="${GLAM_LATER_MARKER}")

# The dress-up wardrobe and backgrounds, the spa and the match's stage are drawn by no screen
# before the menu's first frame, nor by those the menu opens in place (the match window, support):
# packed apart too (glam-duel-art.data), fetched first once the menu shows and before the music.
# A screen that needs them waits for them on the page's loading screen (app/web_main.cpp).
set(GLAM_ART_MARKER "/assets/.art")
set(web_art_dirs art/dressup/items art/dressup/thumbs art/spa art/competition)
file(GLOB web_art_files RELATIVE ${CMAKE_SOURCE_DIR}/assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/dressup/bg_*.svg)
set(web_art_packs)
set(web_art_excluded)
foreach(art IN LISTS web_art_dirs web_art_files)
  list(APPEND web_art_packs ${CMAKE_SOURCE_DIR}/assets/${art}@/assets/${art})
  list(APPEND web_art_excluded "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/${art}")
endforeach()
add_custom_target(web_art
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_OUT}/art
  COMMAND ${CMAKE_COMMAND} -E touch ${WEB_OUT}/art/marker
  COMMAND ${FILE_PACKAGER} ${WEB_OUT}/glam-duel-art.data --preload ${web_art_packs}
          --preload ${WEB_OUT}/art/marker@${GLAM_ART_MARKER} --js-output=${WEB_OUT}/glam-duel-art.js
  WORKING_DIRECTORY ${WEB_OUT}
  COMMENT "Packing the dress-up, spa and match art for the page's second download"
  VERBATIM)
add_dependencies(glam-duel web_art)
target_compile_definitions(glam-duel PRIVATE GLAM_ART_MARKER="${GLAM_ART_MARKER}")

# SHELL: keeps each flag with its value; CMake would fold the repeated flags into one.
set(web_packs
  ${web_art_excluded}
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/generated@/assets"
  "SHELL:--exclude-file *.wav"
  "SHELL:--preload-file ${WEB_AUDIO}@/assets/audio")
foreach(font IN LISTS web_font_files)
  get_filename_component(font_name ${font} NAME)
  list(APPEND web_packs "SHELL:--preload-file ${font}@/assets/fonts/${font_name}")
endforeach()

target_link_options(glam-duel PRIVATE
  ${web_packs}
  "SHELL:--shell-file ${WEB_DIR}/shell.html"
  "SHELL:--pre-js ${WEB_DIR}/pre.js"
  "-lidbfs.js"
  "-sALLOW_MEMORY_GROWTH=1"
  "-sINITIAL_MEMORY=67108864"
  "-sENVIRONMENT=web"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString"
  "SHELL:--js-library ${WEB_DIR}/library.js"
  "-sMAX_WEBGL_VERSION=2"
  # Debian's emscripten calls its HTML minifier wrongly; the page is small anyway.
  "-sMINIFY_HTML=0")
set_property(TARGET glam-duel APPEND PROPERTY LINK_DEPENDS "${WEB_DIR}/shell.html;${WEB_DIR}/pre.js;${WEB_DIR}/library.js")
# The fonts are packed by the link itself: a font cut again is linked again.
set_property(TARGET glam-duel APPEND PROPERTY LINK_DEPENDS "${web_font_files}")

add_custom_command(TARGET glam-duel POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_DIR}/icon.svg ${WEB_OUT}/icon.svg
  VERBATIM)
