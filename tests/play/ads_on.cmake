# With banner and interstitial fill switched on in the player's settings, the running game follows their rules: the
# banner shows outside the boot scene and the developer menu, every second respawn click brings an interstitial
# that mutes the game and closes on its own.

file(REMOVE_RECURSE ${DATA})
file(WRITE ${DATA}/settings/ads.json [[{"banner_fill": true, "interstitial_fill": true}]])
# The remote rule reaches the save game with the rest of the remote configuration, as shipped but for this key.
file(READ ${CMAKE_CURRENT_LIST_DIR}/../../data/settings/remote_config.json shipped)
string(JSON shipped SET "${shipped}" values 3
       [[{"key": "InterstitialTriggers_cfg",
          "value": "{\"Triggers\": [{\"Source\": \"respawn_click\", \"CooldownEnabled\": false, \"Frequency\": 2}]}"}]])
file(WRITE ${DATA}/settings/remote_config.json "${shipped}")
execute_process(COMMAND ${PLAYTEST} ${SCRIPTS}/session.json --data ${DATA} --out ${OUT}
                RESULT_VARIABLE status ERROR_VARIABLE log OUTPUT_QUIET)
if(NOT status EQUAL 0)
  string(REGEX MATCH "playtest: [^\n]*" failed "${log}")
  message(FATAL_ERROR "with the ads on: ${failed}")
endif()
