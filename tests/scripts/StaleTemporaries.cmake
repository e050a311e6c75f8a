# Starts the game headless on a data directory holding what saves cut short by a kill leave
# behind: the stale temporary files must be gone, everything else (the saved game, the
# settings, a temporary of a process that still runs) must be there as it was.
#   cmake -DGAME=... -DWORK=... -P StaleTemporaries.cmake
set(data ${WORK}/stale/data)
file(REMOVE_RECURSE ${WORK}/stale)
file(MAKE_DIRECTORY ${data})
# 2147483647 is past any pid the kernel hands out; pid 1 always runs.
set(stale game_data.plist.tmp.2147483647.0 game_data.plist.tmp.2147483647.1
          settings.plist.tmp.2147483647.4)
set(kept game_data.plist game_data.plist.tmp.1.0 game_data.plist.tmp notes.txt)
foreach(name IN LISTS stale kept)
    file(WRITE ${data}/${name} "${name}")
endforeach()
file(WRITE ${WORK}/stale/script.txt "frames 1\n")
execute_process(COMMAND ${GAME} --headless --seed 1 --data-dir ${data} --script
                        ${WORK}/stale/script.txt RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "exited with ${status}: ${err}")
endif()
foreach(name IN LISTS stale)
    if(EXISTS ${data}/${name})
        message(FATAL_ERROR "the stale temporary ${name} is still there")
    endif()
endforeach()
foreach(name IN LISTS kept)
    file(READ ${data}/${name} content)
    if(NOT content STREQUAL name)
        message(FATAL_ERROR "${name} was touched: '${content}'")
    endif()
endforeach()
