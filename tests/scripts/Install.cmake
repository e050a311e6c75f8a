# Installs the build into a fresh prefix and checks the layout: the game, the asset package
# (with the window's icon) without the build's own files, the desktop entry and a 256 × 256
# icon. Then runs the installed game headless from another directory, so it must find its
# package from where it is installed and not from the build tree or the working directory.
#   cmake -DBUILD=... -DWORK=... -P Install.cmake
cmake_minimum_required(VERSION 3.25)
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/elsewhere)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed with ${status}: ${err}")
endif()

set(assets ${prefix}/share/nugget-rush/assets)
foreach(file bin/nugget-rush share/nugget-rush/assets/MainGame.plist
             share/nugget-rush/assets/MainGame.png share/nugget-rush/assets/fonts/HoboStd.ttf
             share/nugget-rush/assets/icon/nugget-rush.png
             share/applications/nugget-rush.desktop
             share/icons/hicolor/256x256/apps/nugget-rush.png)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
foreach(kind Image 1x/Image sound)
    file(GLOB found ${assets}/${kind}/*)
    if(NOT found)
        message(FATAL_ERROR "nothing installed in ${assets}/${kind}")
    endif()
endforeach()
file(GLOB installed RELATIVE ${assets} ${assets}/*)
list(SORT installed)
if(NOT installed STREQUAL "1x;Image;MainGame.plist;MainGame.png;fonts;icon;sound")
    message(FATAL_ERROR "the asset package holds more or less than its files: ${installed}")
endif()

# The signature, the IHDR chunk's length and name, then width and height big-endian.
file(READ ${prefix}/share/icons/hicolor/256x256/apps/nugget-rush.png header LIMIT 24 HEX)
if(NOT header STREQUAL "89504e470d0a1a0a0000000d494844520000010000000100")
    message(FATAL_ERROR "the icon is not a 256 × 256 PNG: ${header}")
endif()
file(STRINGS ${prefix}/share/applications/nugget-rush.desktop entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=nugget-rush" "Icon=nugget-rush")
    if(NOT line IN_LIST entry)
        message(FATAL_ERROR "the desktop entry lacks '${line}'")
    endif()
endforeach()

file(WRITE ${WORK}/elsewhere/script.txt "frames 10\nstate\nquit\n")
execute_process(
    COMMAND ${prefix}/bin/nugget-rush --headless --seed 1 --data-dir ${WORK}/data --script
            script.txt
    WORKING_DIRECTORY ${WORK}/elsewhere
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed game exited with ${status}: ${err}")
endif()
if(NOT out MATCHES "^\\{\"frame\": 10, \"scene\": \"menu\"")
    message(FATAL_ERROR "the installed game did not reach the menu: ${out}")
endif()
