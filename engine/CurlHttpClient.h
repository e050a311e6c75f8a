// CurlHttpClient: the desktop game's HTTP client, a ThreadedHttpClient over a CurlTransport.
// main.cpp installs it with HttpClient::setInstance(); the downloads of the game go through
// it (see CurlTransport.h for what a request must satisfy to succeed).
//
// A URL that is not HTTPS (an empty one included) never reaches the worker: its failure is
// answered on the main thread at the next dispatchResponses(), so a game without addresses
// does no network work and stays frame-for-frame deterministic. Destroying the client (the
// next setInstance(), or the end of the process) aborts the transfer in flight, so quitting
// waits a fraction of a second at most. Main-thread object, like every HttpClient.
#pragma once

#include "engine/CurlTransport.h"
#include "engine/HttpClient.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(CurlTransportSettings settings);
    ~CurlHttpClient() override;

    void get(const std::string& url, HttpResponseHandler handler) override;
    void dispatchResponses() override;

    // Blocks until every request queued so far has its response waiting for
    // dispatchResponses(). For tests and step-by-step runs.
    void waitUntilIdle() { mThreaded.waitUntilIdle(); }

private:
    // The worker's transport function holds a share too; this one is kept to abort it.
    std::shared_ptr<CurlTransport> mTransport;
    // Handlers of the refused URLs, answered with a failure at the next dispatchResponses().
    std::vector<HttpResponseHandler> mRefused;
    ThreadedHttpClient mThreaded;
};

} // namespace eng
