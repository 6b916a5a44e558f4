# A player with five level starts behind them finds the rating entry on the main menu, rates three stars, and in the
# next run is never asked again.
include(${CMAKE_CURRENT_LIST_DIR}/runs_on_one_folder.cmake)
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
file(WRITE ${DATA}/preferences.json
     "{\"PlayerProgress\": \"{\\\"RateUsProgressData\\\": {\\\"LevelStartTriggerCount\\\": 5}}\"}")
run_in_turn(five_level_starts rated_never_asks_again)
file(READ ${DATA}/preferences.json saved)
if(NOT saved MATCHES "IsRateSubmitted[^,]*:true")
  message(FATAL_ERROR "the rating is not in the save: ${saved}")
endif()
