# Runs the game headless on one script with the 2x and then the 1x asset package, the same
# seed and a fresh data directory each, and fails unless both runs exit 0 and print the same
# bytes: the packages differ in pixels, never in a size the game measures.
#   cmake -DGAME=... -DSCRIPT=... -DWORK=... -P BothPackages.cmake
foreach(package 2x 1x)
    file(REMOVE_RECURSE ${WORK}/data-${package})
    execute_process(
        COMMAND ${GAME} --headless --seed 1234 --package ${package} --data-dir
                ${WORK}/data-${package} --script ${SCRIPT}
        OUTPUT_VARIABLE out_${package} ERROR_VARIABLE err_${package}
        RESULT_VARIABLE status_${package})
    if(NOT status_${package} EQUAL 0)
        message(FATAL_ERROR "the ${package} run exited with ${status_${package}}: ${err_${package}}")
    endif()
endforeach()
if(NOT out_2x STREQUAL out_1x)
    message(FATAL_ERROR "the two packages' replies differ:\n${out_2x}\n---\n${out_1x}")
endif()
string(LENGTH "${out_2x}" length)
message(STATUS "identical replies with both packages, ${length} bytes")
