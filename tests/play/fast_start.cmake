# With the remote switch for a fast start on, a map card takes the player onto its first spawn slot at once.
include(${CMAKE_CURRENT_LIST_DIR}/runs_on_one_folder.cmake)
start_with_a_new_folder()
file(WRITE ${DATA}/settings/remote_config.json "{\"values\": [{\"key\": \"FastStartEnvironment_cfg\", \
\"value\": \"{\\\"IsFastStartEnabled\\\": true}\"}]}")
run_in_turn(a_map_card_drives_at_once)
