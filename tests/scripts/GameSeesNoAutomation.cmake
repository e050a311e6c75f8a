# The game's own library ships without the automation: no file of game/ outside
# game/automation/ includes an automation header, so nr_game builds and links without
# nr_automation (the browser build and the benchmarks rely on it).
#   cmake -DGAME_DIR=<source>/game -P GameSeesNoAutomation.cmake
file(GLOB_RECURSE files RELATIVE ${GAME_DIR} ${GAME_DIR}/*.h ${GAME_DIR}/*.cpp)
set(offenders "")
foreach(file IN LISTS files)
    if(file MATCHES "^automation/")
        continue()
    endif()
    file(STRINGS ${GAME_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"automation/")
    foreach(line IN LISTS includes)
        string(APPEND offenders "\n  game/${file}: ${line}")
    endforeach()
endforeach()
if(offenders)
    message(FATAL_ERROR "the game includes the automation; move the code it needs into the "
                        "game, or the caller into game/automation/:${offenders}")
endif()
