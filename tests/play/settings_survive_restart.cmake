# Chooses settings in one run of the game and finds them in the next, which reads the same player's data folder.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
foreach(script choose_low_and_half_volume settings_are_kept)
  execute_process(COMMAND ${PLAYTEST} ${SCRIPTS}/${script}.json --data ${DATA} RESULT_VARIABLE status
                  ERROR_VARIABLE log)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script} failed:\n${log}")
  endif()
endforeach()
file(READ ${DATA}/preferences.json saved)
if(NOT saved MATCHES "globalVolume[^,]*:0\\.")
  message(FATAL_ERROR "the chosen volume is not in the save: ${saved}")
endif()
