# Plays scripts whose second step has a value of the wrong kind, out of range or nested without end, and checks that
# each run ends with that step named and why, and exit status 1: no crash, no abort, no step silently skipped.
#
# Each case: a name, the bad step, and what the failure must say of it.

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(failures "")

function(bad_step name step says)
  set(script ${OUT}/${name}.json)
  file(WRITE ${script} "{\"scene\": \"one gridmap\", \"steps\": [{\"wait\": 0.1}, ${step}, {\"wait\": 1}]}")
  execute_process(COMMAND ${PLAYTEST} ${script} --data ${OUT}/data.${name} --out ${OUT} RESULT_VARIABLE status
                  ERROR_VARIABLE log TIMEOUT 120)
  string(FIND "${log}" "playtest: step 1: " named)
  string(FIND "${log}" "${says}" said)
  if(NOT status EQUAL 1 OR named EQUAL -1 OR said EQUAL -1)
    string(REGEX MATCH "playtest: [^\n]*" last "${log}")
    set(failures "${failures}\n  ${name}: exit ${status}, wanted 1 and \"step 1: ...${says}\"; said: ${last}"
        PARENT_SCOPE)
  endif()
endfunction()

string(REPEAT "[" 100000 open)
string(REPEAT "]" 100000 close)

bad_step(scene_a_number "{\"scene\": 5}" "scene takes a text, not 5")
bad_step(speed_a_word "{\"launch\": {\"kmh\": \"fast\"}}" "kmh takes a number")
bad_step(launch_a_number "{\"launch\": 56}" "launch takes an object")
bad_step(weather_empty "{\"weather\": {}}" "weather takes a number, not {}")
bad_step(nested_without_end "{\"wait\": ${open}${close}}" "32 levels deep at most")
bad_step(nested_then_more "{\"expect\": {\"car.kmh\": ${open}${close}, \"errors\": 0}}" "32 levels deep at most")
bad_step(wait_for_ever "{\"wait\": 1e12}" "wait takes 0 to 3600 seconds")
bad_step(wait_backwards "{\"wait\": -1}" "wait takes 0 to 3600 seconds")
bad_step(spikes_on_a_name "{\"spikes\": \"left\"}" "spikes takes a whole number")
bad_step(hold_a_number "{\"hold\": 3}" "hold takes a text or an object")
bad_step(ground_size_too_short "{\"ground\": {\"size\": [30]}}" "ground: type must be number")
bad_step(tap_at_a_word "{\"tap_at\": [\"left\", 0.5]}" "tap_at: type must be number")
bad_step(changes_many "{\"repeat_changes\": {\"carChanges\": \"many\"}}" "carChanges takes a whole number")
bad_step(slot_out_of_range "{\"change_map\": {\"scene\": \"one gridmap\", \"slot\": 1e12}}" "slot takes a whole number")

# Nested without end outside the steps, with more after it: no script at all (status 2), and no crash.
file(WRITE ${OUT}/deep_setting.json "{\"size\": ${open}${close}, \"steps\": [{\"wait\": 1}]}")
execute_process(COMMAND ${PLAYTEST} ${OUT}/deep_setting.json --data ${OUT}/data.deep_setting RESULT_VARIABLE status
                ERROR_VARIABLE log TIMEOUT 120)
string(FIND "${log}" "is not a script: it nests lists and objects" said)
if(NOT status EQUAL 2 OR said EQUAL -1)
  set(failures "${failures}\n  deep_setting: exit ${status}, wanted 2 and \"is not a script\"")
endif()

if(failures)
  message(FATAL_ERROR "bad steps not reported as such:${failures}")
endif()
