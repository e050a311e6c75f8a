# Runs the game headless on scripts that cannot run: each must exit with status 2, say why
# in one line on standard error and run nothing from the bad line on. SCRIPT's third line
# is bad; the others are a directory, an empty name, a missing file and a line far over
# the length cap.
#   cmake -DGAME=... -DSCRIPT=... -DWORK=... -P ExpectError.cmake
set(data ${WORK}/data-bad)
file(REMOVE_RECURSE ${data})
file(MAKE_DIRECTORY ${data})
string(REPEAT "x" 1000000 long)
file(WRITE ${WORK}/long-line.txt "${long}\nstate\n")

# Checks the last run: the status, the error output (all of it, or with PREFIX its start)
# and the number of reply lines printed before the error.
function(expect_error name how expected lines)
    if(NOT status EQUAL 2)
        message(FATAL_ERROR "${name}: expected exit status 2, got ${status}")
    endif()
    string(FIND "${err}" "${expected}" at)
    if((how STREQUAL "WHOLE" AND NOT err STREQUAL expected) OR (how STREQUAL "PREFIX" AND
                                                                 NOT at EQUAL 0))
        message(FATAL_ERROR "${name}: unexpected error output: '${err}'")
    endif()
    string(REGEX MATCHALL "\n" newlines "${out}")
    list(LENGTH newlines count)
    if(NOT count EQUAL lines)
        message(FATAL_ERROR "${name}: expected ${lines} reply line(s) before the error, got:\n${out}")
    endif()
endfunction()

set(run ${GAME} --headless --seed 1 --data-dir ${data})

execute_process(COMMAND ${run} --script ${SCRIPT} OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE status)
expect_error("bad third line" WHOLE "error: line 3: unknown command 'fly'\n" 1)

execute_process(COMMAND ${run} --script ${data} OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE status)
expect_error("a directory" WHOLE "error: cannot read the script '${data}': it is a directory\n" 0)

# An empty name must not fall back to standard input: here it would read "state".
execute_process(COMMAND ${run} --script "" INPUT_FILE ${SCRIPT} OUTPUT_VARIABLE out
                ERROR_VARIABLE err RESULT_VARIABLE status)
expect_error("an empty name" PREFIX "nugget-rush: --script needs a file name" 0)

execute_process(COMMAND ${run} --script ${WORK}/no-such-script.txt OUTPUT_VARIABLE out
                ERROR_VARIABLE err RESULT_VARIABLE status)
expect_error("a missing file" WHOLE "error: cannot read the script '${WORK}/no-such-script.txt'\n"
             0)

string(REPEAT "x" 40 start)
execute_process(COMMAND ${run} --script ${WORK}/long-line.txt OUTPUT_VARIABLE out
                ERROR_VARIABLE err RESULT_VARIABLE status)
expect_error("a line of a million bytes" WHOLE
             "error: line 1: longer than 4096 bytes, starting '${start}...'\n" 0)
