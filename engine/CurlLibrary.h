// CurlLibrary: libcurl, opened on the first download rather than linked, so a start that
// downloads nothing (the default: no promotion addresses) does not load it and the two dozen
// libraries it needs (TLS, Kerberos, LDAP, SSH, ...): about 7 ms before main on the
// development machine. Used by CurlTransport only; the calls keep libcurl's own signatures.
#pragma once

#include <curl/curl.h>

namespace eng {

struct CurlLibrary {
    CURLcode (*globalInit)(long flags);
    CURL* (*easyInit)();
    void (*easyCleanup)(CURL* handle);
    CURLcode (*easySetopt)(CURL* handle, CURLoption option, ...);
    CURLcode (*easyPerform)(CURL* handle);
    CURLcode (*easyGetinfo)(CURL* handle, CURLINFO info, ...);
};

// libcurl opened and globally initialised, once, on the first call from any thread; null
// when it cannot be opened or initialised (then every download fails, and the game goes on
// without the promotion). Never closed: a transfer may still run while the process exits.
const CurlLibrary* curlLibrary();

} // namespace eng
