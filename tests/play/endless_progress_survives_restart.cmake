# Plays each endless-road scenario from the main menu in one run of the game (a time-out, a respawn, a car change,
# the win, level 2 and back to the menu); in the next run, on the same player's data folder, the scenario goes on
# at level 2. Each scenario starts on a folder of its own, as a new player's.
include(${CMAKE_CURRENT_LIST_DIR}/runs_on_one_folder.cmake)
foreach(pair "city;EndlesCity_G" "night;EndlesRoadNight_G")
  list(GET pair 0 scripts)
  list(GET pair 1 scenario)
  start_with_a_new_folder()
  run_in_turn(${scripts}_win_lose_restart ${scripts}_progress_kept)
  file(READ ${DATA}/preferences.json saved)
  if(NOT saved MATCHES "RaceName[^,]*${scenario}[^}]*Progress[^,}]*1")
    message(FATAL_ERROR "the progress of ${scenario} is not in the save: ${saved}")
  endif()
endforeach()
