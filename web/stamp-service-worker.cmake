# Writes SITE/service-worker.js from service-worker.js.in for the files now in SITE: the
# build's version is a content hash of those files, so every new build has a cache of its
# own, and each file's SHA-256 goes in as well, so the worker caches only a whole build.
#   cmake -DNR_WEB_SITE=<site folder> -P web/stamp-service-worker.cmake
# Run by the browser build after everything else in site/ is made (web/CMakeLists.txt), and
# by web/test/offline-test.mjs to stamp the changed builds it serves.
if(NOT IS_DIRECTORY "${NR_WEB_SITE}")
    message(FATAL_ERROR "NR_WEB_SITE must name the built site folder (-DNR_WEB_SITE=...)")
endif()

# Everything the game needs to start and play with no network, in the order it is fetched.
set(NR_WEB_CACHED_FILES
    index.html
    nugget-rush.js
    nugget-rush.wasm
    nugget-rush.data
    manifest.webmanifest
    icon-192.png
    icon-512.png)

set(NR_WEB_FILES "")
set(hashes "")
foreach(name IN LISTS NR_WEB_CACHED_FILES)
    if(NOT EXISTS "${NR_WEB_SITE}/${name}")
        message(FATAL_ERROR "${NR_WEB_SITE}/${name} is missing: build the whole site first")
    endif()
    file(SHA256 "${NR_WEB_SITE}/${name}" hash)
    string(APPEND NR_WEB_FILES "    [\"${name}\", \"${hash}\"],\n")
    string(APPEND hashes "${name} ${hash}\n")
endforeach()
string(SHA256 NR_WEB_VERSION "${hashes}")
string(SUBSTRING "${NR_WEB_VERSION}" 0 16 NR_WEB_VERSION)
# configure_file leaves the worker untouched when nothing changed, so the browser sees the
# same bytes and keeps its cache.
configure_file("${CMAKE_CURRENT_LIST_DIR}/service-worker.js.in"
               "${NR_WEB_SITE}/service-worker.js" @ONLY)
