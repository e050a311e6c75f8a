# Every stored key is spelled once, in its line of game/platform/StoredKeys.h: no other file of
# game/ writes a key's text, and none hands the settings a key of its own, so a new key has to
# be added to the table, with its type, range and value when absent, to be stored at all.
#   cmake -DGAME_DIR=<source>/game -P StoredKeysSpelledOnce.cmake
set(schema platform/StoredKeys.h)
file(STRINGS ${GAME_DIR}/${schema} lines REGEX "inline constexpr Key k[A-Za-z]+ *= *{\"")
set(keys "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE ".*= *{\"([^\"]+)\".*" "\\1" key "${line}")
    list(APPEND keys "${key}")
endforeach()
list(LENGTH keys count)
if(count LESS 10)
    message(FATAL_ERROR "read only ${count} keys from game/${schema}: has the table's layout "
                        "changed? Mend the pattern above.")
endif()

file(GLOB_RECURSE files RELATIVE ${GAME_DIR} ${GAME_DIR}/*.h ${GAME_DIR}/*.cpp)
list(REMOVE_ITEM files ${schema})
set(offenders "")
foreach(file IN LISTS files)
    file(READ ${GAME_DIR}/${file} text)
    foreach(key IN LISTS keys)
        string(FIND "${text}" "\"${key}\"" at)
        if(NOT at EQUAL -1)
            string(APPEND offenders "\n  game/${file}: \"${key}\"")
        endif()
    endforeach()
    if(text MATCHES "ForKey\\([ \t]*\"")
        string(APPEND offenders "\n  game/${file}: a settings key spelled at its use")
    endif()
endforeach()
if(offenders)
    message(FATAL_ERROR "stored keys spelled outside their table; name them through the stored:: "
                        "constants of game/${schema}, adding a line there for a new key:"
                        "${offenders}")
endif()
