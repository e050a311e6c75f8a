# The game started on a broken asset package must stop before it opens a window or runs a
# script: exit status 1 and one line naming the file. Tried headless and windowed with no
# package at all, then (when the package is built) on a copy of it with one file at a time
# made empty or damaged: garbage in place of the sprite sheet's property list, of its
# texture, of a picture, of the font or of a sound, a sheet whose frame lies outside its
# texture, a sound with a header and nothing playable.
#   cmake -DGAME=... -DWORK=... [-DASSETS=<built package>] -P MissingAsset.cmake
file(REMOVE_RECURSE ${WORK}/missing)
file(MAKE_DIRECTORY ${WORK}/missing)
file(WRITE ${WORK}/missing/script.txt "state\n")

function(expect_stop root expected)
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
            message(FATAL_ERROR "${mode} on ${root}: expected exit status 1, got ${status} "
                                "(expected: ${expected})")
        endif()
        if(NOT err STREQUAL "nugget-rush: ${expected}\n")
            message(FATAL_ERROR "${mode} on ${root}: unexpected error output: '${err}', expected '${expected}'")
        endif()
        if(NOT out STREQUAL "")
            message(FATAL_ERROR "${mode} on ${root}: the game ran: ${out}")
        endif()
    endforeach()
endfunction()

expect_stop(/nonexistent "missing asset 'MainGame.plist' in /nonexistent")

if(NOT ASSETS)
    return()
endif()

set(partial ${WORK}/missing/assets)
file(GLOB_RECURSE files RELATIVE ${ASSETS} ${ASSETS}/*)
foreach(file ${files})
    get_filename_component(dir ${partial}/${file} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${ASSETS}/${file} ${partial}/${file} SYMBOLIC)
endforeach()

# One case per row: the file, what it is made to hold, and the reason the game must give
# after "damaged asset 'FILE' in ROOT: " (EMPTY: the file is left empty and the game calls
# it missing).
string(ASCII 1 2 127 controls)
set(garbage "${controls} this is not what the file should hold\n")
set(plist_outside [=[<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict><key>hook.png</key><dict><key>frame</key><string>{{10,10},{40000,20}}</string>
<key>offset</key><string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key>
<string>{40000,20}</string></dict></dict>
<key>metadata</key><dict><key>format</key><integer>2</integer>
<key>textureFileName</key><string>MainGame.png</string></dict>
</dict></plist>
]=])
file(READ ${ASSETS}/MainGame.png size HEX OFFSET 16 LIMIT 8)
string(SUBSTRING ${size} 0 8 width)
string(SUBSTRING ${size} 8 8 height)
math(EXPR width "0x${width}")
math(EXPR height "0x${height}")

set(cases
    "Image/bgPlay_3.jpg|EMPTY|-"
    "MainGame.plist|${garbage}|not a sprite sheet's property list (no frames, or no texture file named)"
    "MainGame.plist|${plist_outside}|the frame 'hook.png' is not inside its ${width} x ${height} texture 'MainGame.png'"
    "MainGame.png|${garbage}|not a PNG or JPEG picture"
    "Image/dialog-background.png|${garbage}|not a PNG or JPEG picture"
    "fonts/HoboStd.ttf|${garbage}|the font does not open"
    "sound/dig.wav|${garbage}|the sound does not decode"
    "sound/score2.wav|RIFF$$$$WAVEjunk junk junk junk|the sound does not decode")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 asset)
    list(GET fields 1 content)
    list(GET fields 2 reason)
    file(REMOVE ${partial}/${asset})
    if(content STREQUAL "EMPTY")
        file(TOUCH ${partial}/${asset})
        expect_stop(${partial} "missing asset '${asset}' in ${partial}")
    else()
        file(WRITE ${partial}/${asset} "${content}")
        expect_stop(${partial} "damaged asset '${asset}' in ${partial}: ${reason}")
    endif()
    file(REMOVE ${partial}/${asset})
    file(CREATE_LINK ${ASSETS}/${asset} ${partial}/${asset} SYMBOLIC)
endforeach()
