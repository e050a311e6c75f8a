# Fails unless the asset package was checked against the game's asset names after they last
# changed: CHECKED is the stamp the desktop build writes into the package when its check
# passes (assets/CMakeLists.txt), NAMES the list of names.
#   cmake -DNAMES=game/app/AssetNames.def -DCHECKED=<package>/asset-names.stamp \
#         -P web/checked-asset-names.cmake
# Run by the browser build before it links (web/CMakeLists.txt).
if(NOT EXISTS "${CHECKED}")
    message(FATAL_ERROR "the asset package beside ${CHECKED} was never checked against the "
                        "game's asset names: build the nr_assets target of the desktop build "
                        "that made it")
endif()
if("${NAMES}" IS_NEWER_THAN "${CHECKED}")
    message(FATAL_ERROR "the game's asset names (${NAMES}) changed after the asset package "
                        "beside ${CHECKED} was checked: build the nr_assets target of the "
                        "desktop build that made it")
endif()
