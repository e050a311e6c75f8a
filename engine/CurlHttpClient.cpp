/*
 * Routes each URL by its scheme: HTTPS goes to the threaded client, anything else is held in
 * mRefused until responses are handed out.
 */
#include "engine/CurlHttpClient.h"

#include <cassert>

namespace eng {

// The lambda copies mTransport, so that member must be declared, and thus initialised, before
// mThreaded.
CurlHttpClient::CurlHttpClient(CurlTransportSettings settings)
    : mTransport(std::make_shared<CurlTransport>(std::move(settings))),
      mThreaded([transport = mTransport](const std::string& url) { return transport->get(url); }) {}

CurlHttpClient::~CurlHttpClient() {
    // Runs before the members are destroyed, so a transfer still running is told to stop first.
    mTransport->abort();
}

void CurlHttpClient::get(const std::string& url, HttpResponseHandler handler) {
    assert(handler && "HttpClient::get needs a response handler");
    if (isHttpsUrl(url)) {
        mThreaded.get(url, std::move(handler));
    } else {
        mRefused.push_back(std::move(handler));
    }
}

void CurlHttpClient::dispatchResponses() {
    // Taken out before the calls: a handler may queue requests, refused ones included.
    std::vector<HttpResponseHandler> refused;
    refused.swap(mRefused);
    for (HttpResponseHandler& handler : refused) {
        handler(HttpResponse{});
    }
    mThreaded.dispatchResponses();
}

} // namespace eng
