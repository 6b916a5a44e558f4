# Plays one script twice, with no display and in a window on a virtual X server, and compares the pictures.
# Variables: PLAYTEST, DIFFERENCE, SCRIPT, OUT, LIMIT (mean absolute difference in 8-bit levels), SHOTS (names, separated by commas).
find_program(XVFB_RUN xvfb-run REQUIRED)
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${PLAYTEST}" "${SCRIPT}" --out "${OUT}/headless" RESULT_VARIABLE headless)
if(NOT headless EQUAL 0)
  message(FATAL_ERROR "the script failed with no display")
endif()
execute_process(COMMAND "${XVFB_RUN}" -a -s "-screen 0 1600x900x24" "${PLAYTEST}" "${SCRIPT}" --window
                        --out "${OUT}/window" RESULT_VARIABLE windowed)
if(NOT windowed EQUAL 0)
  message(FATAL_ERROR "the script failed in a window")
endif()
string(REPLACE "," ";" SHOTS "${SHOTS}")
foreach(shot IN LISTS SHOTS)
  execute_process(COMMAND "${DIFFERENCE}" "${OUT}/headless/${shot}" "${OUT}/window/${shot}" "${LIMIT}"
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "${shot} differs between no display and a window")
  endif()
endforeach()
