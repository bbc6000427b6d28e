# cmake -DGAME=<glam-duel> -DOUT=<generated/rasters> -DWORK=<scratch folder> -P prerender.cmake
# Rasterises what the menu's first frame shows, so a cold start decodes its pictures instead of
# rasterising them. The game itself does it: it runs headless to its first frame and keeps what it
# rasterised in its data folder; those rasters move into the generated assets. Rasters already
# there are read, not made again, so unchanged art costs nothing. One seed for each hero the menu
# can show (seeds.txt; a test checks they draw them all), for she differs between launches. Each at
# the design size (phones, the page, screenshots) and at the desktop window's default size, whose
# first frame otherwise decodes the design-size rasters and scales them down.
file(MAKE_DIRECTORY ${OUT} ${WORK})
file(READ ${CMAKE_CURRENT_LIST_DIR}/seeds.txt seeds)
string(REGEX MATCHALL "[0-9]+" seeds "${seeds}")
# A run draws only when it is asked for a picture, so the script takes one; its screenshot draws
# from rasters of exactly the sizes shown.
file(WRITE ${WORK}/first-frame.txt "screenshot ${WORK}/first-frame.png\nquit\n")
foreach(size 1080x1920 540x960)
  foreach(seed IN LISTS seeds)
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
endforeach()
file(REMOVE_RECURSE ${WORK}/data)
file(TOUCH ${OUT}/.made)
