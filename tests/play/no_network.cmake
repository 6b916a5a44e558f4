# With the shipped settings the game opens no network connection: a whole play session (menu, map, drive, crash,
# showroom with a rewarded unlock) runs under strace, and no socket of an internet family is connected, bound or
# written to. Local sockets (the display, the sound server) are allowed.

set(trace ${DATA}/trace.txt)
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA}/player)
execute_process(COMMAND strace -f -qq -e trace=socket,connect,bind,sendto,sendmsg -o ${trace}
                        ${PLAYTEST} ${SCRIPT} --data ${DATA}/player
                RESULT_VARIABLE status ERROR_VARIABLE log OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the play session failed under strace (${status}):\n${log}")
endif()
file(READ ${trace} calls)
string(REGEX MATCHALL "[^\n]*AF_INET6?[^\n]*" internet "${calls}")
if(internet)
  list(JOIN internet "\n" lines)
  message(FATAL_ERROR "the game reached for the network:\n${lines}")
endif()
message(STATUS "no internet socket in a whole play session")
