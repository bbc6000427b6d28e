# `cmake --install`: the layout a Debian system expects. The game reads ../share/glam-duel from the
# folder it runs in (app/game_context.cpp), so the program and its data move together under any
# prefix. Debian's policy puts a game's program in games/ (the package sets that); the data
# folder is the same from either.
include(${CMAKE_CURRENT_LIST_DIR}/icon_pngs.cmake)

set(GLAM_INSTALL_BINDIR bin CACHE STRING "Folder under the prefix for the program (bin, or games for Debian's package)")
if(NOT GLAM_INSTALL_BINDIR MATCHES "^[A-Za-z0-9_.-]+$" OR GLAM_INSTALL_BINDIR MATCHES "^[.]+$")
  message(FATAL_ERROR "GLAM_INSTALL_BINDIR must be one folder right under the prefix (the game finds ../share/glam-duel)")
endif()

set(GLAM_DATA_DESTINATION share/glam-duel)
set(GLAM_ICON_SVG ${CMAKE_SOURCE_DIR}/app/web/icon.svg)
set(GLAM_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(GLAM_FILE_PERMISSIONS FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

glam_icon_pngs(desktop_icons SVG ${GLAM_ICON_SVG} NAME glam-duel OUT ${CMAKE_BINARY_DIR}/icons
               SIZES 16 24 32 48 64 128 256 512)

# The manual page and the changelog go compressed, without a time stamp, so rebuilds match.
set(GLAM_PACKED ${CMAKE_BINARY_DIR}/packaging)
add_custom_command(
  OUTPUT ${GLAM_PACKED}/glam-duel.6.gz ${GLAM_PACKED}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GLAM_PACKED}
  COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${GLAM_PACKAGING}/glam-duel.6 ${GLAM_PACKED}/glam-duel.6.gz
  COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${GLAM_PACKAGING}/changelog ${GLAM_PACKED}/changelog.gz
  DEPENDS ${GLAM_PACKAGING}/glam-duel.6 ${GLAM_PACKAGING}/changelog
  VERBATIM)
add_custom_target(packed_docs ALL DEPENDS ${GLAM_PACKED}/glam-duel.6.gz ${GLAM_PACKED}/changelog.gz)

install(TARGETS glam-duel RUNTIME DESTINATION ${GLAM_INSTALL_BINDIR})
# What the game reads: the carried assets and what the build made of them (rasters, Ogg clips;
# not the WAV the clips were encoded from).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${GLAM_DATA_DESTINATION} ${GLAM_FILE_PERMISSIONS})
install(DIRECTORY ${CMAKE_BINARY_DIR}/generated/ DESTINATION ${GLAM_DATA_DESTINATION} ${GLAM_FILE_PERMISSIONS}
        FILES_MATCHING PATTERN "*.ogg" PATTERN "*.qoi")
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION share/icons/hicolor ${GLAM_FILE_PERMISSIONS})
install(FILES ${GLAM_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps RENAME glam-duel.svg)
install(FILES ${GLAM_PACKAGING}/org.example.glam_duel.desktop DESTINATION share/applications)
install(FILES ${GLAM_PACKAGING}/org.example.glam_duel.metainfo.xml DESTINATION share/metainfo)
install(FILES ${GLAM_PACKED}/glam-duel.6.gz DESTINATION share/man/man6)
install(FILES ${GLAM_PACKAGING}/copyright ${GLAM_PACKED}/changelog.gz DESTINATION share/doc/glam-duel)

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
