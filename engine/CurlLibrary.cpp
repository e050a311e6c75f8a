/*
 * Loads libcurl at run time and fills one process-wide table with the functions needed for
 * transfers. The outcome of the first attempt is kept, so after a failure later calls get null
 * without trying again.
 */
#include "engine/CurlLibrary.h"

#include <cstdio>
#include <dlfcn.h>

namespace eng {

namespace {

// The name the run-time package installs (Debian: libcurl4).
constexpr const char* kLibraryName = "libcurl.so.4";

template <class Function> bool bind(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

const CurlLibrary* open() {
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the load
    // instead of a later transfer.
    void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "nugget-rush: no downloads: %s\n", dlerror());
        return nullptr;
    }
    static CurlLibrary library{};
    // The chain ends at the first name not found, and the test below then skips globalInit, which
    // may still be null.
    const bool bound = bind(handle, "curl_global_init", library.globalInit) &&
                       bind(handle, "curl_easy_init", library.easyInit) &&
                       bind(handle, "curl_easy_cleanup", library.easyCleanup) &&
                       bind(handle, "curl_easy_setopt", library.easySetopt) &&
                       bind(handle, "curl_easy_perform", library.easyPerform) &&
                       bind(handle, "curl_easy_getinfo", library.easyGetinfo);
    if (!bound || library.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        std::fprintf(stderr, "nugget-rush: no downloads: %s does not start\n", kLibraryName);
        return nullptr;
    }
    return &library;
}

} // namespace

const CurlLibrary* curlLibrary() {
    // A function-local static: the first caller opens it, any others wait for that.
    static const CurlLibrary* const library = open();
    return library;
}

} // namespace eng
