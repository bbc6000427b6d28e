# glam_icon_pngs(<target> SVG <file> NAME <name> OUT <folder> SIZES <px>...)
# Rasterises a square SVG icon with tools/svgcheck (the game's own rasteriser) into
# <folder>/<px>x<px>/apps/<name>.png for each size, the layout of an icon theme; <target> builds them.
function(glam_icon_pngs target)
  cmake_parse_arguments(ARG "" "SVG;NAME;OUT" "SIZES" ${ARGN})
  file(READ ${ARG_SVG} svg)
  if(NOT svg MATCHES "viewBox=\"0 0 ([0-9]+) [0-9]+\"")
    message(FATAL_ERROR "glam_icon_pngs: ${ARG_SVG} needs a view box \"0 0 W H\"")
  endif()
  set(natural ${CMAKE_MATCH_1})
  get_filename_component(stem ${ARG_SVG} NAME_WE)
  get_filename_component(parent ${ARG_SVG} DIRECTORY)
  get_filename_component(parent ${parent} NAME)
  set(outputs)
  foreach(size IN LISTS ARG_SIZES)
    # svgcheck takes a decimal scale; six places keep every size exact after its rounding.
    math(EXPR micro "${size} * 1000000 / ${natural}")
    math(EXPR whole "${micro} / 1000000")
    math(EXPR frac "${micro} % 1000000 + 1000000")
    string(SUBSTRING ${frac} 1 6 frac)
    set(dir ${ARG_OUT}/${size}x${size}/apps)
    add_custom_command(
      OUTPUT ${dir}/${ARG_NAME}.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:svgcheck> --out ${dir} --scale ${whole}.${frac} ${ARG_SVG}
      COMMAND ${CMAKE_COMMAND} -E rename ${dir}/${parent}_${stem}.png ${dir}/${ARG_NAME}.png
      DEPENDS svgcheck ${ARG_SVG}
      COMMENT "Rasterising ${ARG_NAME} at ${size} x ${size}"
      VERBATIM)
    list(APPEND outputs ${dir}/${ARG_NAME}.png)
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
