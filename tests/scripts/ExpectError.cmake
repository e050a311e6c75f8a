# Runs the game headless on a script whose third line is bad: it must exit with status 2,
# name the line on standard error and run nothing after it.
#   cmake -DGAME=... -DSCRIPT=... -DWORK=... -P ExpectError.cmake
file(REMOVE_RECURSE ${WORK}/data-bad)
execute_process(
    COMMAND ${GAME} --headless --seed 1 --data-dir ${WORK}/data-bad --script ${SCRIPT}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 2)
    message(FATAL_ERROR "expected exit status 2, got ${status}")
endif()
if(NOT err STREQUAL "error: line 3: unknown command 'fly'\n")
    message(FATAL_ERROR "unexpected error output: '${err}'")
endif()
string(REGEX MATCHALL "\n" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected exactly the one state line before the error, got:\n${out}")
endif()
