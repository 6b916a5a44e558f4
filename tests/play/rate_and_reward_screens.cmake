# Pictures of the rating window, the daily reward window and the quit question in English and Russian, small and
# wide, for a player five level starts in (when the rating is first offered). Each language is a new player whose
# preferences already hold it, as the language picker leaves them.
set(SIZES "1024x768" "2560x1080")
set(LANGUAGES "en:10" "ru:30")
foreach(size IN LISTS SIZES)
  string(REPLACE "x" ", " size_pair ${size})
  foreach(language IN LISTS LANGUAGES)
    string(REPLACE ":" ";" parts ${language})
    list(GET parts 0 tag)
    list(GET parts 1 number)
    set(folder ${DATA}/${tag}-${size})
    file(REMOVE_RECURSE ${folder})
    file(MAKE_DIRECTORY ${folder})
    file(WRITE ${folder}/preferences.json "{\"CurrentLanguage\": ${number}, \"PlayerProgress\": \
\"{\\\"RateUsProgressData\\\": {\\\"LevelStartTriggerCount\\\": 5}}\"}")
    set(script ${DATA}/${tag}-${size}.json)
    file(WRITE ${script} "{ \"scene\": \"InitScene\", \"size\": [${size_pair}], \"now\": \"2030-01-01T12:00:00Z\",
  \"steps\": [
    {\"scene\": \"MainMenu\"}, {\"wait\": 0.6},
    {\"shot\": \"${tag}-menu-rate-${size}.png\"},
    {\"tap\": \"RateUs\"}, {\"wait\": 1.5}, {\"shot\": \"${tag}-rate-${size}.png\"},
    {\"tap\": \"Star2\"}, {\"shot\": \"${tag}-rate-two-stars-${size}.png\"}, {\"tap\": \"CloseButton\"},
    {\"tap\": \"Rewards\"}, {\"shot\": \"${tag}-reward-window-${size}.png\"}, {\"tap\": \"CloseButton\"},
    {\"tap\": \"Quit\"}, {\"shot\": \"${tag}-quit-question-${size}.png\"}, {\"tap\": \"CancelButton\"},
    {\"expect\": {\"errors\": 0}} ] }")
    execute_process(COMMAND ${PLAYTEST} ${script} --data ${folder} --out ${OUT} RESULT_VARIABLE status
                    ERROR_VARIABLE log)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${tag} at ${size} failed:\n${log}")
    endif()
  endforeach()
endforeach()
