# Runs the game headless on one script twice with the same seed, each time in a fresh data
# directory, and fails unless both runs exit 0 and print the same bytes.
#   cmake -DGAME=... -DSCRIPT=... -DWORK=... -P RunTwice.cmake
foreach(run 1 2)
    file(REMOVE_RECURSE ${WORK}/data-${run})
    execute_process(
        COMMAND ${GAME} --headless --seed 1234 --data-dir ${WORK}/data-${run} --script ${SCRIPT}
        OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err_${run} RESULT_VARIABLE status_${run})
    if(NOT status_${run} EQUAL 0)
        message(FATAL_ERROR "run ${run} exited with ${status_${run}}: ${err_${run}}")
    endif()
endforeach()
if(NOT out_1 STREQUAL out_2)
    message(FATAL_ERROR "the two runs differ:\n${out_1}\n---\n${out_2}")
endif()
string(LENGTH "${out_1}" length)
if(length EQUAL 0)
    message(FATAL_ERROR "the script printed nothing")
endif()
message(STATUS "identical replies, ${length} bytes")
