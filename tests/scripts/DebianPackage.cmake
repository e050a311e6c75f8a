# Builds the Debian package of the build with CPack and reads it back with dpkg-deb: its
# name and version, the run-time libraries it depends on, and the game, its asset package,
# desktop entry and icon under /usr.
#   cmake -DCPACK=... -DBUILD=... -DWORK=... -P DebianPackage.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD}/CPackConfig.cmake -B ${WORK}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack failed with ${status}: ${out}${err}")
endif()
file(GLOB packages ${WORK}/nugget-rush_*_*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one nugget-rush_<version>_<arch>.deb, found: ${packages}")
endif()

execute_process(COMMAND dpkg-deb --field ${packages} Package Section Depends
                OUTPUT_VARIABLE fields RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb cannot read ${packages}")
endif()
set(depends "libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0, \
libpugixml1v5, libcurl4, libpng16-16, libjpeg62-turbo")
foreach(expected "Package: nugget-rush\n" "Section: games\n" "Depends: ${depends}\n")
    string(FIND "${fields}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the package's control fields lack '${expected}':\n${fields}")
    endif()
endforeach()

execute_process(COMMAND dpkg-deb --contents ${packages} OUTPUT_VARIABLE contents)
foreach(file ./usr/bin/nugget-rush ./usr/share/nugget-rush/assets/MainGame.plist
             ./usr/share/nugget-rush/assets/icon/nugget-rush.png
             ./usr/share/applications/nugget-rush.desktop
             ./usr/share/icons/hicolor/256x256/apps/nugget-rush.png)
    string(FIND "${contents}" " ${file}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the package lacks ${file}:\n${contents}")
    endif()
endforeach()
if(contents MATCHES "CMakeFiles|cmake_install|art\\.stamp")
    message(FATAL_ERROR "the package holds build files:\n${contents}")
endif()
