// CurlTransport: performs one GET over HTTPS with libcurl, for the ThreadedHttpClient of the
// desktop game (see CurlHttpClient.h). It is safe by default for a client that fetches from
// the internet: HTTPS only, before and after redirects (at most kMaxRedirects), peer and
// host verification always on, a connect and an overall timeout, and a cap on the body size.
//
// get() may run on any thread (one transfer per call, nothing shared between calls);
// abort() may be called from any thread, at any time, any number of times.
#pragma once

#include "engine/HttpClient.h"
#include "engine/HttpsUrl.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <map>
#include <string>

namespace eng {

struct CurlTransportSettings {
    // PEM file of the certificates to trust; empty: the system's bundle.
    std::string caFile;
    // Giving up on a server that does not accept the connection (TCP and TLS).
    std::chrono::milliseconds connectTimeout{5000};
    // Giving up on the whole transfer, redirects included.
    std::chrono::milliseconds totalTimeout{15000};
    // The largest body accepted, in bytes; a larger one makes the response fail.
    std::size_t bodyLimit = 4 * 1024;
    // Caps of their own for some URLs (exact match), e.g. a picture's 2 MiB.
    std::map<std::string, std::size_t> bodyLimitByUrl;
};

class CurlTransport {
public:
    static constexpr long kMaxRedirects = 3;

    explicit CurlTransport(CurlTransportSettings settings);
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    // Succeeds only when the transfer completed with a 2xx status and a body within its cap.
    // A URL that is not HTTPS fails at once without touching the network; so does every
    // call once abort() has been called. A failed response carries no body.
    HttpResponse get(const std::string& url) const;

    // Makes the transfer in progress fail within a fraction of a second and every later
    // get() fail at once. For quitting with a request in flight.
    void abort() { mAborted.store(true); }
    bool isAborted() const { return mAborted.load(); }

private:
    std::size_t bodyLimitFor(const std::string& url) const;

    CurlTransportSettings mSettings;
    std::atomic<bool> mAborted{false};
};

} // namespace eng
