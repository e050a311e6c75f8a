#include "engine/CurlTransport.h"

#include <curl/curl.h>
#include <memory>

namespace eng {

namespace {

// What the callbacks of one transfer share with get().
struct Transfer {
    std::vector<char> body;
    std::size_t bodyLimit = 0;
    bool overLimit = false;
    const CurlTransport* transport = nullptr;
};

std::size_t receiveBody(char* data, std::size_t size, std::size_t count, void* userData) {
    auto* transfer = static_cast<Transfer*>(userData);
    const std::size_t bytes = size * count;
    // Content-Length only lets libcurl refuse a body it announces; a chunked one is
    // counted here. Returning less than given ends the transfer.
    if (bytes > transfer->bodyLimit - transfer->body.size()) {
        transfer->overLimit = true;
        return 0;
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
}

int checkAbort(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const Transfer*>(userData)->transport->isAborted() ? 1 : 0;
}

// The library's global state, made once before the first handle. It is never torn down:
// a worker may still be finishing a transfer while the process exits.
bool curlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

void applySafetyOptions(CURL* curl, const CurlTransportSettings& settings, Transfer& transfer) {
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, CurlTransport::kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caFile.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(settings.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.bodyLimit));
    // Timeouts by signal are not safe on a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receiveBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
}

} // namespace

CurlTransport::CurlTransport(CurlTransportSettings settings) : mSettings(std::move(settings)) {
    curlReady();
}

std::size_t CurlTransport::bodyLimitFor(const std::string& url) const {
    auto it = mSettings.bodyLimitByUrl.find(url);
    return it == mSettings.bodyLimitByUrl.end() ? mSettings.bodyLimit : it->second;
}

HttpResponse CurlTransport::get(const std::string& url) const {
    HttpResponse response;
    if (!isHttpsUrl(url) || isAborted() || !curlReady()) {
        return response;
    }
    const EasyHandle curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        return response;
    }
    Transfer transfer;
    transfer.bodyLimit = bodyLimitFor(url);
    transfer.transport = this;
    applySafetyOptions(curl.get(), mSettings, transfer);
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());

    const CURLcode result = curl_easy_perform(curl.get());
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    response.succeeded =
        result == CURLE_OK && !transfer.overLimit && status >= 200 && status <= 299;
    if (response.succeeded) {
        response.body = std::move(transfer.body);
    }
    return response;
}

} // namespace eng
