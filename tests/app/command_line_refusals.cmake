# The game refuses a window size it cannot or should not open, with one line that says why, before it opens
# anything: an empty size, one that is no size, and one far beyond any display.

function(refused size says)
  execute_process(COMMAND ${GAME} --size "${size}" RESULT_VARIABLE status ERROR_VARIABLE log OUTPUT_QUIET
                  TIMEOUT 60)
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "--size '${size}': exit status ${status}, not 2:\n${log}")
  endif()
  string(FIND "${log}" "${says}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "--size '${size}': the message does not say \"${says}\":\n${log}")
  endif()
endfunction()

refused("" "--size wants WIDTHxHEIGHT")
refused("big" "--size wants WIDTHxHEIGHT")
refused("16384x16384" "is larger than 8192x8192")
refused("1280x9000" "is larger than 8192x8192")
