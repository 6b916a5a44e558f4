# A paint file is flushed to the disk before it replaces the old one, as the save is: traced system calls show the
# temporary file synced before its rename.

execute_process(COMMAND strace -f -y -qq -e trace=fsync,fdatasync,rename,renameat,renameat2 -o ${LOG}
                        ${UNIT_TESTS} --gtest_filter=TextureSaverTest.APictureIsWrittenAndReadBackWithNoTemporaryFileLeft
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the paint test failed under the tracer (${status}):\n${output}\n${errors}")
endif()
file(READ ${LOG} calls)
string(REGEX MATCH "f(data)?sync\\([0-9]+<[^>\n]*decalPaint12s1\\.png\\.tmp[0-9]*>\\)" synced "${calls}")
string(REGEX MATCH "rename(at2?)?\\([^\n]*decalPaint12s1\\.png\\.tmp" renamed "${calls}")
if(NOT renamed)
  message(FATAL_ERROR "the paint file was not renamed into place:\n${calls}")
endif()
if(NOT synced)
  message(FATAL_ERROR "the paint file was renamed into place unsynced:\n${calls}")
endif()
string(FIND "${calls}" "${synced}" synced_at)
string(FIND "${calls}" "${renamed}" renamed_at)
if(synced_at GREATER renamed_at)
  message(FATAL_ERROR "the paint file was synced only after its rename:\n${calls}")
endif()
