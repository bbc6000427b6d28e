# The include paths say the layers. No target sees the repository's top folder: each gets an
# include root of its own in the build tree holding links to its own folders only, and sees the
# folders below it through the targets it links (app -> game -> engine). An include that points
# up, or into a part a target does not link (engine/platform/sdl/ without engine_sdl), does not
# compile. Every include keeps its spelling from the top folder ("engine/core/log.h").

# Links ROOT/REL to the source folder REL, leaving out the paths in EXCLUDE below it: a folder
# holding one of those becomes a real folder whose other entries are linked one by one.
function(_glam_link_tree root rel exclude)
  set(inside FALSE)
  foreach(path IN LISTS exclude)
    if(path STREQUAL rel)
      return()
    endif()
    string(FIND "${path}" "${rel}/" at)
    if(at EQUAL 0)
      set(inside TRUE)
    endif()
  endforeach()
  if(NOT inside)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${rel} ${root}/${rel} SYMBOLIC)
    return()
  endif()
  file(MAKE_DIRECTORY ${root}/${rel})
  # A file added to this folder later reconfigures the build, which links it.
  file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${rel}/*)
  foreach(entry IN LISTS entries)
    _glam_link_tree(${root} ${entry} "${exclude}")
  endforeach()
endfunction()

# glam_include_root(TARGET SCOPE FOLDER... [EXCLUDE PATH...]): TARGET sees FOLDER (paths from the
# top folder) without the EXCLUDEd parts; SCOPE PUBLIC hands the root on to what links TARGET.
function(glam_include_root target scope)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCLUDE")
  set(root ${CMAKE_BINARY_DIR}/include_roots/${target})
  # Made afresh each time: links are removed, never followed into the sources.
  file(REMOVE_RECURSE ${root})
  foreach(folder IN LISTS arg_UNPARSED_ARGUMENTS)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    _glam_link_tree(${root} ${folder} "${arg_EXCLUDE}")
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()
