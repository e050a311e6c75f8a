# Runs the game headless on a script that saves a screenshot after ten frames: the PNG must
# be 960 × 640. Then asks for one in a directory that does not exist, through a link to
# /dev/full and onto /dev/full: exit status 2 each time, the reason and the line named on
# standard error, and no partial file.
#   cmake -DGAME=... -DWORK=... -P Screenshot.cmake
file(REMOVE_RECURSE ${WORK}/shot)
file(MAKE_DIRECTORY ${WORK}/shot)

# Runs the game on the script text; sets out, err and status.
function(run_script text)
    file(WRITE ${WORK}/shot/script.txt "${text}")
    execute_process(
        COMMAND ${GAME} --headless --seed 1 --data-dir ${WORK}/shot/data --script
                ${WORK}/shot/script.txt
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
    set(status "${status}" PARENT_SCOPE)
endfunction()

run_script("frames 10\nscreenshot ${WORK}/shot/frame.png\nstate\n")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "exited with ${status}: ${err}")
endif()
if(NOT EXISTS ${WORK}/shot/frame.png)
    message(FATAL_ERROR "no screenshot written")
endif()
# The signature, the IHDR chunk's length and name, then width and height big-endian.
file(READ ${WORK}/shot/frame.png header LIMIT 24 HEX)
if(NOT header STREQUAL "89504e470d0a1a0a0000000d49484452000003c000000280")
    message(FATAL_ERROR "not a 960 × 640 PNG: ${header}")
endif()

# Pictures that cannot be written completely: a missing directory, a link to /dev/full (a
# device, never replaced: the link stays as it was) and /dev/full itself.
file(CREATE_LINK /dev/full ${WORK}/shot/full.png SYMBOLIC)
foreach(target ${WORK}/shot/nowhere/frame.png ${WORK}/shot/full.png /dev/full)
    run_script("frames 1\nscreenshot ${target}\nstate\n")
    if(NOT status EQUAL 2)
        message(FATAL_ERROR "a screenshot onto ${target}: expected exit status 2, got ${status}")
    endif()
    string(FIND "${err}" "Cannot save ${target}: " reason)
    string(FIND "${err}" "error: line 2: cannot write screenshot '${target}'\n" at)
    if(reason EQUAL -1 OR at EQUAL -1)
        message(FATAL_ERROR "unexpected error output: '${err}'")
    endif()
    if(NOT out STREQUAL "")
        message(FATAL_ERROR "ran on after the failed screenshot: ${out}")
    endif()
endforeach()
file(READ_SYMLINK ${WORK}/shot/full.png link)
if(NOT link STREQUAL "/dev/full")
    message(FATAL_ERROR "the link was replaced")
endif()
file(GLOB leftovers ${WORK}/shot/*.tmp.* /dev/full.tmp.*)
if(leftovers)
    message(FATAL_ERROR "partial files left: ${leftovers}")
endif()
execute_process(COMMAND test -c /dev/full RESULT_VARIABLE device)
if(NOT device EQUAL 0)
    message(FATAL_ERROR "/dev/full is no longer a device")
endif()
