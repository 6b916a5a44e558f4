# Drives MAPS (a regular expression of the game benchmarks' DriveOnMap cases) one after another in one BENCH process,
# the loop reset between them as for a new game, then each map in a process of its own, and fails unless every map
# ends its drive in the same car state both ways: nothing a map leaves in the process may change the next one.
function(drive filter out)
  execute_process(COMMAND ${BENCH} --benchmark_filter=${filter} --benchmark_color=false RESULT_VARIABLE status
                  OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the drive ${filter} failed: ${err}")
  endif()
  string(REGEX MATCHALL "DriveOnMap/[a-z]+/[^\n]*car hash [0-9]+" found "${text}")
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

drive("^DriveOnMap/(${MAPS})/" together)
list(LENGTH together count)
if(count LESS 3)
  message(FATAL_ERROR "fewer than three maps were driven in a row: ${together}")
endif()
foreach(line IN LISTS together)
  string(REGEX REPLACE "^DriveOnMap/([a-z]+)/.*car hash ([0-9]+)$" "\\1" map "${line}")
  string(REGEX REPLACE "^DriveOnMap/([a-z]+)/.*car hash ([0-9]+)$" "\\2" after "${line}")
  drive("^DriveOnMap/${map}/" alone)
  string(REGEX REPLACE "^.*car hash ([0-9]+)$" "\\1" first "${alone}")
  if(NOT first STREQUAL after)
    message(FATAL_ERROR "${map} driven after the other maps ended in car state ${after}, alone in ${first}")
  endif()
  message(STATUS "${map}: ${after} after the others and alone")
endforeach()
