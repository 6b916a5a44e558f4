# Plays the scripts of one scenario's folder ${SCRIPTS}, in the order of their names, as runs of the game one after
# another on a new player's data folder ${DATA}; pictures go to ${OUT}.
include(${CMAKE_CURRENT_LIST_DIR}/runs_on_one_folder.cmake)
start_with_a_new_folder()
file(GLOB scripts ${SCRIPTS}/*.json)
list(SORT scripts)
set(names "")
foreach(script IN LISTS scripts)
  get_filename_component(name ${script} NAME_WE)
  list(APPEND names ${name})
endforeach()
run_in_turn(${names})
