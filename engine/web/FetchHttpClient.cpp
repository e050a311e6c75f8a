// The page keeps each fetch in flight in Module.nrFetches under its client's id and its
// request id. Everything the page hands back names its client and request by id and finds
// the client through liveClients(), so a fetch that outlives its client (or an answer after
// an abort) finds nothing and changes nothing.
#include "engine/web/FetchHttpClient.h"

#include "engine/HttpsUrl.h"

#include <cassert>
#include <emscripten/emscripten.h>
#include <utility>

namespace {

std::map<unsigned, eng::FetchHttpClient*>& liveClients() {
    static std::map<unsigned, eng::FetchHttpClient*> clients;
    return clients;
}

unsigned nextClientId() {
    static unsigned id = 0;
    return ++id;
}

} // namespace

// Called by the page once per fetch that ends while its client lives, failed or not. For a
// success it returns where the body's bodySize bytes go, which the page writes before any
// other code runs; otherwise null.
extern "C" EMSCRIPTEN_KEEPALIVE char* nrFetchArrived(unsigned clientId, unsigned requestId,
                                                     int status, int succeeded,
                                                     std::size_t bodySize) {
    auto it = liveClients().find(clientId);
    if (it == liveClients().end()) {
        return nullptr;
    }
    return it->second->receive(requestId, status, succeeded != 0, bodySize);
}

// clang-format off
EM_JS(void, nrFetchStart, (unsigned clientId, unsigned requestId, const char* urlText,
                           double timeoutMs, double bodyLimit), {
    const url = UTF8ToString(urlText);
    const fetches = Module.nrFetches || (Module.nrFetches = new Map());
    const controller = new AbortController();
    const key = clientId + "/" + requestId;
    const entry = { clientId: clientId, controller: controller, status: 0, timer: 0 };
    fetches.set(key, entry);
    // The first end wins: the timeout, a refusal or the last byte. Aborting the controller
    // drops whatever the browser still holds of the request.
    const finish = (body, reason) => {
        if (fetches.get(key) !== entry) {
            return;
        }
        fetches.delete(key);
        clearTimeout(entry.timer);
        controller.abort();
        if (reason) {
            err("download failed: " + url + ": " + reason);
        }
        const size = body ? body.length : 0;
        const target = Module._nrFetchArrived(clientId, requestId, entry.status, body ? 1 : 0,
                                              size);
        if (target && size) {
            HEAPU8.set(body, target);
        }
    };
    entry.timer = setTimeout(() => finish(null, "no answer within " + timeoutMs + " ms"),
                             timeoutMs);
    const readBody = (response) => {
        if (!response.body) {
            finish(new Uint8Array(0), "");
            return;
        }
        const reader = response.body.getReader();
        const chunks = [];
        let total = 0;
        const pump = () => reader.read().then(part => {
            if (part.done) {
                const body = new Uint8Array(total);
                let offset = 0;
                for (const chunk of chunks) {
                    body.set(chunk, offset);
                    offset += chunk.length;
                }
                finish(body, "");
                return;
            }
            total += part.value.length;
            if (total > bodyLimit) {
                finish(null, "the body grows past the cap of " + bodyLimit + " bytes");
                return;
            }
            chunks.push(part.value);
            return pump();
        });
        return pump();
    };
    fetch(url, { method: "GET", redirect: "follow", credentials: "omit",
                 referrerPolicy: "no-referrer", signal: controller.signal })
        .then(response => {
            entry.status = response.status;
            if (!response.url.toLowerCase().startsWith("https://")) {
                finish(null, "redirected to " + response.url + ", which is not https");
                return;
            }
            if (!response.ok) {
                finish(null, "status " + response.status);
                return;
            }
            const announced = Number(response.headers.get("Content-Length"));
            if (announced > bodyLimit) {
                finish(null, "announces " + announced + " bytes, above the cap of " + bodyLimit);
                return;
            }
            return readBody(response);
        })
        .catch(error => finish(null, String(error)));
});

EM_JS(void, nrFetchAbortClient, (unsigned clientId), {
    const fetches = Module.nrFetches;
    if (!fetches) {
        return;
    }
    fetches.forEach((entry, key) => {
        if (entry.clientId === clientId) {
            fetches.delete(key);
            clearTimeout(entry.timer);
            entry.controller.abort();
        }
    });
});

EM_JS(void, nrFetchLogRefused, (const char* urlText), {
    err("download refused, not https: " + UTF8ToString(urlText));
});
// clang-format on

namespace eng {

FetchHttpClient::FetchHttpClient(FetchSettings settings)
    : mSettings(std::move(settings)), mClientId(nextClientId()) {
    assert(mSettings.totalTimeout.count() > 0 && "FetchSettings::totalTimeout must be positive");
    liveClients().emplace(mClientId, this);
}

FetchHttpClient::~FetchHttpClient() {
    liveClients().erase(mClientId);
    nrFetchAbortClient(mClientId);
}

void FetchHttpClient::get(const std::string& url, HttpResponseHandler handler) {
    assert(handler && "HttpClient::get needs a response handler");
    const unsigned requestId = mNextRequestId++;
    mHandlers.emplace(requestId, std::move(handler));
    if (!isHttpsUrl(url)) {
        // No address is the game's normal state, not worth a line in the log.
        if (!url.empty()) {
            nrFetchLogRefused(url.c_str());
        }
        mArrivals.push_back({requestId, HttpResponse{}});
        return;
    }
    nrFetchStart(mClientId, requestId, url.c_str(),
                 static_cast<double>(mSettings.totalTimeout.count()),
                 static_cast<double>(bodyLimitFor(url)));
}

void FetchHttpClient::dispatchResponses() {
    // Taken out before the calls: a handler may queue requests, refused ones included.
    std::vector<Arrival> arrivals;
    arrivals.swap(mArrivals);
    for (Arrival& arrival : arrivals) {
        auto entry = mHandlers.extract(arrival.requestId);
        if (!entry.empty()) {
            entry.mapped()(arrival.response);
        }
    }
}

char* FetchHttpClient::receive(unsigned requestId, int status, bool succeeded,
                               std::size_t bodySize) {
    if (!mHandlers.contains(requestId)) {
        return nullptr;
    }
    HttpResponse response;
    response.status = status;
    response.succeeded = succeeded;
    if (succeeded) {
        response.body.resize(bodySize);
    }
    mArrivals.push_back({requestId, std::move(response)});
    // The vector's buffer stays where it is when the arrival list grows: the page writes here
    // before anything else runs.
    return succeeded && bodySize > 0 ? mArrivals.back().response.body.data() : nullptr;
}

std::size_t FetchHttpClient::bodyLimitFor(const std::string& url) const {
    auto it = mSettings.bodyLimitByUrl.find(url);
    return it == mSettings.bodyLimitByUrl.end() ? mSettings.bodyLimit : it->second;
}

} // namespace eng
