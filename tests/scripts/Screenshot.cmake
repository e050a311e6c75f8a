# Runs the game headless on a script that saves a screenshot after ten frames: the PNG must
# be 960 × 640. Then asks for one in a directory that does not exist: exit status 2 and the
# line named on standard error.
#   cmake -DGAME=... -DWORK=... -P Screenshot.cmake
file(REMOVE_RECURSE ${WORK}/shot)
file(MAKE_DIRECTORY ${WORK}/shot)
file(WRITE ${WORK}/shot/script.txt "frames 10\nscreenshot ${WORK}/shot/frame.png\nstate\n")
execute_process(
    COMMAND ${GAME} --headless --seed 1 --data-dir ${WORK}/shot/data --script
            ${WORK}/shot/script.txt
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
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

file(WRITE ${WORK}/shot/bad.txt "frames 1\nscreenshot ${WORK}/shot/nowhere/frame.png\nstate\n")
execute_process(
    COMMAND ${GAME} --headless --seed 1 --data-dir ${WORK}/shot/data --script
            ${WORK}/shot/bad.txt
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 2)
    message(FATAL_ERROR "an unwritable screenshot: expected exit status 2, got ${status}")
endif()
string(FIND "${err}" "error: line 2: cannot write screenshot '${WORK}/shot/nowhere/frame.png'\n"
       at)
if(at EQUAL -1)
    message(FATAL_ERROR "unexpected error output: '${err}'")
endif()
if(NOT out STREQUAL "")
    message(FATAL_ERROR "ran on after the failed screenshot: ${out}")
endif()
