# A player with five level starts behind them finds the rating entry on the main menu, rates three stars, and in the
# next run is never asked again.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
file(WRITE ${DATA}/preferences.json
     "{\"PlayerProgress\": \"{\\\"RateUsProgressData\\\": {\\\"LevelStartTriggerCount\\\": 5}}\"}")
foreach(script five_level_starts rated_never_asks_again)
  execute_process(COMMAND ${PLAYTEST} ${SCRIPTS}/${script}.json --data ${DATA} RESULT_VARIABLE status
                  ERROR_VARIABLE log)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script} failed:\n${log}")
  endif()
endforeach()
file(READ ${DATA}/preferences.json saved)
if(NOT saved MATCHES "IsRateSubmitted[^,]*:true")
  message(FATAL_ERROR "the rating is not in the save: ${saved}")
endif()
