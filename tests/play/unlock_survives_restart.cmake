# Unlocks a rewarded car through its ad in one run of the game and drives it; in the next run, on the same player's
# data folder, the car is still unlocked: its tile offers the drive at once and the car takes the road.
include(${CMAKE_CURRENT_LIST_DIR}/runs_on_one_folder.cmake)
start_with_a_new_folder()
run_in_turn(unlock_and_drive still_unlocked_after_a_restart)
file(READ ${DATA}/preferences.json saved)
if(NOT saved MATCHES "UnlockedCars[^]]*18")
  message(FATAL_ERROR "the unlocked car is not in the save: ${saved}")
endif()
