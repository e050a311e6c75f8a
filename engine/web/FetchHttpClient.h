// Implements eng::HttpClient (get, dispatchResponses).
// Lacks: the desktop's limit of three redirects (the browser follows them itself).
//
// FetchHttpClient: the browser game's HTTP client, GET requests over the page's fetch(). It
// keeps the terms of the desktop's CurlTransport: HTTPS only (a redirect may follow, but the
// address finally answering must be HTTPS too), a total timeout, a cap on the body size
// (checked against the announced Content-Length and again while the body streams in, which is
// abandoned as soon as it grows past the cap), no cookies or other credentials sent, and
// success only for a 2xx status. The browser follows redirects itself and cannot be held to
// the desktop's three. A failed response carries no body; the reason goes to the game's log.
//
// WebMain.cpp installs it with HttpClient::setInstance(). A URL that is not HTTPS (an empty
// one included) never reaches the network: its failure is answered at the next
// dispatchResponses(). Answers from the page wait in arrival order for dispatchResponses().
// Destroying the client aborts its fetches in flight and destroys the unanswered handlers
// without calling them. Main-thread object, like every HttpClient.
#pragma once

#include "engine/HttpClient.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace eng {

struct FetchSettings {
    // Giving up on the whole request, redirects and body included.
    std::chrono::milliseconds totalTimeout{15000};
    // The largest body accepted, in bytes; a larger one makes the response fail.
    std::size_t bodyLimit = 4 * 1024;
    // Caps of their own for some URLs (exact match), e.g. a picture's 2 MiB.
    std::map<std::string, std::size_t> bodyLimitByUrl;
};

class FetchHttpClient final : public HttpClient {
public:
    explicit FetchHttpClient(FetchSettings settings);
    ~FetchHttpClient() override;

    void get(const std::string& url, HttpResponseHandler handler) override;
    void dispatchResponses() override;

    // For the page's callback only: queues the answer to request `requestId` and returns
    // where its `bodySize` bytes are to be written at once (null for a failure, an empty
    // body or a request this client does not wait for).
    char* receive(unsigned requestId, int status, bool succeeded, std::size_t bodySize);

private:
    struct Arrival {
        unsigned requestId;
        HttpResponse response;
    };

    std::size_t bodyLimitFor(const std::string& url) const;

    FetchSettings mSettings;
    // Names this client to the page, which tags each of its fetches with it.
    const unsigned mClientId;
    unsigned mNextRequestId = 0;
    // The handlers waiting for their response, by request id.
    std::map<unsigned, HttpResponseHandler> mHandlers;
    std::vector<Arrival> mArrivals;
};

} // namespace eng
