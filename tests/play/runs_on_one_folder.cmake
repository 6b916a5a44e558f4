# Runs playtest scripts one after another on the player's data folder ${DATA}, as runs of the game one after
# another; the first that fails ends the test with its log. Pictures go to ${OUT} when it is set.
function(run_in_turn)
  set(out "")
  if(DEFINED OUT)
    set(out --out ${OUT})
  endif()
  foreach(script ${ARGN})
    execute_process(COMMAND ${PLAYTEST} ${SCRIPTS}/${script}.json --data ${DATA} ${out} RESULT_VARIABLE status
                    ERROR_VARIABLE log)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${script} failed:\n${log}")
    endif()
  endforeach()
endfunction()

# Empties the player's data folder ${DATA}, as a first run of the game finds it.
function(start_with_a_new_folder)
  file(REMOVE_RECURSE ${DATA})
  file(MAKE_DIRECTORY ${DATA})
endfunction()
