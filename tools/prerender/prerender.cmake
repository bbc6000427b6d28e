# cmake -DGAME=<glam-duel> -DOUT=<generated/rasters> -DWORK=<scratch folder> -P prerender.cmake
# Rasterises what the menu's first frame shows, so a cold start decodes its pictures instead of
# rasterising them. The game itself does it: it runs headless to its first frame and keeps what it
# rasterised in its data folder; those rasters move into the generated assets. Rasters already
# there are read, not made again, so unchanged art costs nothing. A few seeds, for the menu's hero
# differs between new players. Each at the design size (phones, the page, screenshots) and at the
# desktop window's default size, whose first frame otherwise decodes the design-size rasters and
# scales them down.
file(MAKE_DIRECTORY ${OUT} ${WORK})
# A run draws only when it is asked for a picture, so the script takes one; its screenshot draws
# from rasters of exactly the sizes shown.
file(WRITE ${WORK}/first-frame.txt "screenshot ${WORK}/first-frame.png\nquit\n")
foreach(run 1080x1920:1 1080x1920:2 1080x1920:3 1080x1920:4 540x960:1 540x960:2 540x960:3 540x960:4)
  string(REPLACE ":" ";" run ${run})
  list(GET run 0 size)
  list(GET run 1 seed)
  file(REMOVE_RECURSE ${WORK}/data)
  execute_process(COMMAND ${GAME} --headless --size ${size} --script ${WORK}/first-frame.txt --seed ${seed}
                          --data-dir ${WORK}/data
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    # Not fatal: the game rasterises on its first run what is missing here.
    message(WARNING "prerendering: the game exited ${rc} (see ${WORK}/data/glam-duel.log)")
    return()
  endif()
  file(GLOB made ${WORK}/data/rasters/*.qoi)
  foreach(raster IN LISTS made)
    get_filename_component(name ${raster} NAME)
    file(RENAME ${raster} ${OUT}/${name})
  endforeach()
endforeach()
file(REMOVE_RECURSE ${WORK}/data)
file(TOUCH ${OUT}/.made)
