# The sound switch across restarts: three headless runs against one data directory. The
# first starts with the sound on (nothing stored) and turns it off in the menu's settings
# dialog; the second starts silent (the effects volume is 0 before anything plays), its
# settings dialog shows the sound-off face and its pause dialog "Sound Off", whose button
# turns the sound on again; the third starts with the sound on.
#   cmake -DGAME=... -DWORK=... -P SoundSetting.cmake
file(REMOVE_RECURSE ${WORK}/sound)
file(MAKE_DIRECTORY ${WORK}/sound)

# The settings dialog from the menu's option button, once the dialog has grown in.
set(open_settings "frames 40\ntap 908 588\nframes 40\n")
set(sound_on_face "\"frame\": \"sound-on-btn-0.png\"")
set(sound_off_face "\"frame\": \"sound-off-btn-1.png\"")

function(run_game name script)
    file(WRITE ${WORK}/sound/${name}.txt "${script}")
    execute_process(
        COMMAND ${GAME} --headless --seed 1 --data-dir ${WORK}/sound/data --script
                ${WORK}/sound/${name}.txt
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${name}: exited with ${status}: ${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect_starts_with name text)
    string(FIND "${out}" "${text}" at)
    if(NOT at EQUAL 0)
        message(FATAL_ERROR "${name}: expected the replies to start with '${text}', got:\n${out}")
    endif()
endfunction()

function(expect_has name text)
    string(FIND "${out}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${name}: no '${text}' in the replies:\n${out}")
    endif()
endfunction()

function(expect_in_order name first then)
    string(FIND "${out}" "${first}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${name}: no '${first}' in the replies:\n${out}")
    endif()
    string(SUBSTRING "${out}" ${at} -1 rest)
    string(FIND "${rest}" "${then}" later)
    if(later EQUAL -1)
        message(FATAL_ERROR "${name}: no '${then}' after '${first}' in the replies:\n${out}")
    endif()
endfunction()

function(expect_lacks name text)
    string(FIND "${out}" "${text}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "${name}: unexpected '${text}' in the replies:\n${out}")
    endif()
endfunction()

run_game(first "sounds\n${open_settings}tree\ntap 550 460\nframes 2\ntree\nsettings\n")
expect_starts_with(first "[]\n")
expect_has(first "${sound_on_face}")
expect_has(first "${sound_off_face}")
expect_has(first "\"SAVE_ENABLE_MUSIC\": 0")

run_game(second "sounds\n${open_settings}tree\nkey back\nframes 20\nlevel 1\nframes 31\nkey p\n\
frames 40\nstate\ntap 480 409\nframes 2\nstate\nsettings\n")
expect_starts_with(second "[{\"effects_volume\": 0.0}]\n")
expect_has(second "${sound_off_face}")
expect_lacks(second "${sound_on_face}")
expect_in_order(second "\"Sound Off\"" "\"Sound On\"")
expect_has(second "\"SAVE_ENABLE_MUSIC\": 1")

run_game(third "sounds\n${open_settings}tree\n")
expect_starts_with(third "[]\n")
expect_has(third "${sound_on_face}")
message(STATUS "the sound switch outlives a restart")
