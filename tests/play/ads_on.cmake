# With banner and interstitial fill switched on in the player's settings, the running game follows their rules: the
# banner shows outside the boot scene and the developer menu, every second respawn click brings an interstitial
# that mutes the game and closes on its own.

file(REMOVE_RECURSE ${DATA})
file(WRITE ${DATA}/settings/ads.json [[{"banner_fill": true, "interstitial_fill": true}]])
file(WRITE ${DATA}/remote/InterstitialTriggers_cfg.json
     [[{"Triggers": [{"Source": "respawn_click", "CooldownEnabled": false, "Frequency": 2}]}]])
execute_process(COMMAND ${PLAYTEST} ${SCRIPTS}/session.json --data ${DATA} --out ${OUT}
                RESULT_VARIABLE status ERROR_VARIABLE log OUTPUT_QUIET)
if(NOT status EQUAL 0)
  string(REGEX MATCH "playtest: [^\n]*" failed "${log}")
  message(FATAL_ERROR "with the ads on: ${failed}")
endif()
