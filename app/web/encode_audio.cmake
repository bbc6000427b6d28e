# cmake -DIN=<folder of .wav> -DOUT=<folder> -DLATER=<folder> -DOGGENC=<oggenc> -P encode_audio.cmake
# Encodes every clip that is new or changed since its last encoding; the music (music_*) and the
# effects no screen before a match plays go to LATER, the page's second download, and the
# effects of the menu to OUT.
file(MAKE_DIRECTORY ${OUT} ${LATER})
file(GLOB clips ${IN}/*.wav)
foreach(wav IN LISTS clips)
  get_filename_component(stem ${wav} NAME_WE)
  if(stem MATCHES "^(music_|camera_shutter|dust_fury|lose|player_move|search_done|vs_competition)")
    set(ogg ${LATER}/${stem}.ogg)
    file(REMOVE ${OUT}/${stem}.ogg)  # from a build that packed it in the first download
  else()
    set(ogg ${OUT}/${stem}.ogg)
  endif()
  if(NOT EXISTS ${ogg} OR ${wav} IS_NEWER_THAN ${ogg})
    # The loops are most of the page's download: at a lower quality three weigh what one did.
    set(quality 4)
    if(stem MATCHES "^music_")
      set(quality 0)
    endif()
    execute_process(COMMAND ${OGGENC} -Q -q ${quality} -o ${ogg} ${wav} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      file(REMOVE ${ogg})
      message(FATAL_ERROR "oggenc failed on ${wav}")
    endif()
  endif()
endforeach()
