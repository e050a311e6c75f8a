# The game started on a broken asset package must stop before it opens a window or runs a
# script: exit status 1 and one line naming the file. Tried headless and windowed with no
# package at all, then (when the package is built) with one whose Image/bgPlay_3.jpg is an
# empty file.
#   cmake -DGAME=... -DWORK=... [-DASSETS=<built package>] -P MissingAsset.cmake
file(REMOVE_RECURSE ${WORK}/missing)
file(MAKE_DIRECTORY ${WORK}/missing)
file(WRITE ${WORK}/missing/script.txt "state\n")

function(expect_missing asset root)
    foreach(mode --headless --windowed)
        set(args --data-dir ${WORK}/missing/data --assets ${root})
        if(mode STREQUAL "--headless")
            list(PREPEND args --headless --script ${WORK}/missing/script.txt)
        endif()
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ${GAME}
                    ${args}
            OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 20)
        if(NOT status EQUAL 1)
            message(FATAL_ERROR "${mode} on ${root}: expected exit status 1, got ${status}")
        endif()
        if(NOT err STREQUAL "nugget-rush: missing asset '${asset}' in ${root}\n")
            message(FATAL_ERROR "${mode} on ${root}: unexpected error output: '${err}'")
        endif()
        if(NOT out STREQUAL "")
            message(FATAL_ERROR "${mode} on ${root}: the game ran: ${out}")
        endif()
    endforeach()
endfunction()

expect_missing(MainGame.plist /nonexistent)

if(ASSETS)
    set(partial ${WORK}/missing/assets)
    file(GLOB_RECURSE files RELATIVE ${ASSETS} ${ASSETS}/*)
    foreach(file ${files})
        get_filename_component(dir ${partial}/${file} DIRECTORY)
        file(MAKE_DIRECTORY ${dir})
        file(CREATE_LINK ${ASSETS}/${file} ${partial}/${file} SYMBOLIC)
    endforeach()
    file(REMOVE ${partial}/Image/bgPlay_3.jpg)
    file(TOUCH ${partial}/Image/bgPlay_3.jpg)
    expect_missing(Image/bgPlay_3.jpg ${partial})
endif()
