# Plays one script and compares two of the pictures it takes, which should look alike.
# Variables: PLAYTEST, DIFFERENCE, SCRIPT, OUT, FIRST and SECOND (picture names), LIMIT (mean absolute difference in
# 8-bit levels).
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${PLAYTEST}" "${SCRIPT}" --out "${OUT}" RESULT_VARIABLE played)
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the script failed")
endif()
execute_process(COMMAND "${DIFFERENCE}" "${OUT}/${FIRST}" "${OUT}/${SECOND}" "${LIMIT}" RESULT_VARIABLE alike)
if(NOT alike EQUAL 0)
  message(FATAL_ERROR "${SECOND} differs from ${FIRST}")
endif()
