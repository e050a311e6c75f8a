# Every .cpp of the tree is built: with the sources listed by name, a file left out of its
# list would never compile, and a test file left out would pass by never running. A file
# counts as listed when the CMakeLists.txt of its folder or of a folder above names it by
# its path from there, or any CMake file of the tree names it by its path from the root.
#   cmake -DSOURCE_DIR=<source> -P EverySourceBuilt.cmake
set(folders engine game tests bench tools web)
set(sources main.cpp)
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
endforeach()
file(GLOB_RECURSE cmake_files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/CMakeLists.txt
     ${SOURCE_DIR}/*/CMakeLists.txt ${SOURCE_DIR}/*.cmake)
list(FILTER cmake_files EXCLUDE REGEX "^build")
set(all_cmake "")
foreach(cmake_file IN LISTS cmake_files)
    file(READ ${SOURCE_DIR}/${cmake_file} text)
    string(APPEND all_cmake "\n${text}")
endforeach()

# Whether `text` names `path` as a whole word: after a blank, a bracket, a slash or a brace,
# before a blank or a bracket.
function(names_path text path result)
    string(REPLACE "." "\\." pattern "${path}")
    if(text MATCHES "(^|[ \t\n(/}])${pattern}($|[ \t\n)])")
        set(${result} TRUE PARENT_SCOPE)
    else()
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()

set(unlisted "")
foreach(source IN LISTS sources)
    names_path("${all_cmake}" "${source}" listed)
    get_filename_component(folder ${source} DIRECTORY)
    while(NOT listed)
        if(EXISTS ${SOURCE_DIR}/${folder}/CMakeLists.txt)
            file(READ ${SOURCE_DIR}/${folder}/CMakeLists.txt text)
            file(RELATIVE_PATH from_folder ${SOURCE_DIR}/${folder} ${SOURCE_DIR}/${source})
            names_path("${text}" "${from_folder}" listed)
        endif()
        if(folder STREQUAL "")
            break()
        endif()
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
    if(NOT listed)
        string(APPEND unlisted "\n  ${source}")
    endif()
endforeach()
if(unlisted)
    message(FATAL_ERROR "these sources are in no CMake list, so they are never built; add each "
                        "to the list of the library, executable or test it belongs to:${unlisted}")
endif()
