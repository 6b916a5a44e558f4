# Starts the game on damaged or hostile data and checks that each start reaches a main menu that works, that the
# log says what was wrong in one clear line, and that an unreadable save is kept for mending in a file of its own,
# of which the player is told in a message box on the menu.
#
# Each case: a name, the number of error lines it may log (-1: one or more), the line the log must hold and, when
# it is not the case's own, the player's data folder; the folder is prepared before. A case run with `told` set
# expects the message box about the save first, and closes it.

function(run_case name errors line)
  set(folder ${DATA}/${name})
  if(ARGC GREATER 3)
    set(folder ${ARGV3})
  endif()
  set(script menu_still_works.json)
  if(told)
    set(script told_then_menu_works.json)
  endif()
  execute_process(COMMAND ${PLAYTEST} ${SCRIPTS}/${script} --data ${folder} RESULT_VARIABLE status
                  ERROR_VARIABLE log)
  if(log MATCHES "step [0-9]+: [^\n]* failed")
    message(FATAL_ERROR "${name}: the menu did not work:\n${log}")
  endif()
  string(REGEX MATCH "playtest: ([0-9]+) error line" counted "${log}")
  set(logged 0)
  if(counted)
    set(logged ${CMAKE_MATCH_1})
  endif()
  if((errors EQUAL -1 AND logged EQUAL 0) OR (NOT errors EQUAL -1 AND NOT logged EQUAL errors))
    message(FATAL_ERROR "${name}: ${logged} error lines, expected ${errors}:\n${log}")
  endif()
  string(FIND "${log}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the log does not say \"${line}\":\n${log}")
  endif()
endfunction()

# The one copy put aside of `kind` in the case's damaged folder, read into `into`.
function(kept_copy name kind into)
  file(GLOB copies ${DATA}/${name}/damaged/${kind}-*.json)
  list(LENGTH copies count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${name}: ${count} copies of the ${kind} put aside, not one")
  endif()
  file(READ ${copies} text)
  set(${into} "${text}" PARENT_SCOPE)
endfunction()

function(with_save name progress)
  file(MAKE_DIRECTORY ${DATA}/${name})
  file(WRITE ${DATA}/${name}/preferences.json "{\"PlayerProgress\": ${progress}}")
endfunction()

file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})

# Saves that cannot be read: the game starts afresh and keeps the text aside.
foreach(case empty cut_off garbage)
  if(case STREQUAL empty)
    with_save(${case} "\"\"")
    set(kept "")
  elseif(case STREQUAL cut_off)
    with_save(${case} "\"{\\\"Version\\\":7,\\\"SettingsData\\\":{\\\"globalVol\"")
    set(kept "{\"Version\":7,\"SettingsData\":{\"globalVol")
  else()
    with_save(${case} "\"@@ not a save @@\"")
    set(kept "@@ not a save @@")
  endif()
  set(told TRUE)
  run_case(${case} 1 "The saved progress is unreadable")
  set(told FALSE)
  kept_copy(${case} progress aside)
  if(NOT aside STREQUAL kept)
    message(FATAL_ERROR "${case}: the unreadable save was not kept as it was: '${aside}'")
  endif()
endforeach()

# Values of the wrong type keep their defaults; numbers outside their tables read as the nearest or the default.
with_save(wrong_types "\"{\\\"SettingsData\\\": {\\\"globalVolume\\\": \\\"loud\\\", \\\"graphicPreset\\\": [2]}, \\\"UnlockedCars\\\": 5}\"")
run_case(wrong_types 0 "3 saved values are of the wrong kind and keep their defaults: SettingsData.globalVolume, SettingsData.graphicPreset, UnlockedCars")
with_save(out_of_range "\"{\\\"SettingsData\\\": {\\\"graphicPreset\\\": {\\\"_hasValue\\\": true, \\\"_value\\\": 9}, \\\"globalVolume\\\": 7, \\\"controlsType\\\": 12}, \\\"SevenDaysRewardProgressData\\\": {\\\"UnlockedCellsCount\\\": 99}}\"")
run_case(out_of_range 0 "Saved graphics preset 9 is not one of the presets")
with_save(custom_out_of_range "\"{\\\"SettingsData\\\": {\\\"customPreset\\\": {\\\"_hasValue\\\": true, \\\"_value\\\": 1}, \\\"cutomShadowsType\\\": 9, \\\"customRenderDist\\\": 1e30}}\"")
run_case(custom_out_of_range 0 "Saved shadow choice 9 is not one of the 4 choices")

# A preferences file that is not JSON at all is kept aside too.
file(MAKE_DIRECTORY ${DATA}/damaged_preferences)
file(WRITE ${DATA}/damaged_preferences/preferences.json "{\"PlayerProgress\": ")
set(told TRUE)
run_case(damaged_preferences 1 "is damaged (not valid JSON); starting with defaults")
set(told FALSE)
kept_copy(damaged_preferences preferences aside)
if(NOT aside STREQUAL "{\"PlayerProgress\": ")
  message(FATAL_ERROR "damaged_preferences: the damaged file was not kept: '${aside}'")
endif()

# A broken remote configuration changes nothing.
file(MAKE_DIRECTORY ${DATA}/broken_remote/settings)
file(WRITE ${DATA}/broken_remote/settings/remote_config.json "{\"values\": [")
run_case(broken_remote 1 "[BackendRemoteConfig] Fetch was unsuccessful")

# A back end that its start-up check finds unavailable: no remote values for the run, and a warning that says so.
file(MAKE_DIRECTORY ${DATA}/backend_unavailable/settings)
file(WRITE ${DATA}/backend_unavailable/settings/backend.json "{\"available\": false}")
run_case(backend_unavailable 0 "Backend dependencies unavailable. Skipping Remote Config and CrashReports.")

# A data folder that cannot be written (here a plain file stands where the folder should be): nothing is saved, and
# the game goes on.
file(WRITE ${DATA}/blocked "")
run_case(unwritable -1 "Cannot write" ${DATA}/blocked/player)
