# Wins an arena death match against three bots in one run of the game; in the next run, on the same player's data
# folder, the arena's records still hold those three kills.
include(${CMAKE_CURRENT_LIST_DIR}/runs_on_one_folder.cmake)
start_with_a_new_folder()
run_in_turn(win_a_death_match records_after_a_restart)
file(READ ${DATA}/preferences.json saved)
if(NOT saved MATCHES "MaxDestroyedInDeathMatch[^0-9]*3")
  message(FATAL_ERROR "the arena's record is not in the save: ${saved}")
endif()
