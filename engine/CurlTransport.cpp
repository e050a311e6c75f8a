/*
 * Performs a blocking HTTPS GET through libcurl's easy interface. get() checks the URL and the
 * abort flag, makes a handle, sets its options and runs the transfer on the calling thread.
 * Meanwhile libcurl calls two free functions that reach the caller's state through a Transfer on
 * get()'s stack: one collects the body, the other polls the abort flag. Success is decided once,
 * after the transfer, from libcurl's result, the limit flag and the status.
 */
#include "engine/CurlTransport.h"

#include "engine/CurlLibrary.h"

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

// The stored body never exceeds bodyLimit, so the subtraction below cannot wrap. With a limit of
// 4096 and 4000 bytes stored, a chunk of 97 exceeds the 96 left and is refused whole.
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

// A nonzero return makes libcurl give up, so easyPerform reports an error and get() fails.
int checkAbort(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const Transfer*>(userData)->transport->isAborted() ? 1 : 0;
}

void applySafetyOptions(const CurlLibrary& lib, CURL* curl, const CurlTransportSettings& settings,
                        Transfer& transfer) {
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easySetopt(curl, CURLOPT_MAXREDIRS, CurlTransport::kMaxRedirects);
    lib.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) {
        lib.easySetopt(curl, CURLOPT_CAINFO, settings.caFile.c_str());
    }
    // libcurl takes option values as variadic arguments, so a number must have exactly the type
    // its option expects, here long.
    lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(settings.connectTimeout.count()));
    lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeout.count()));
    lib.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.bodyLimit));
    // Timeouts by signal are not safe on a worker thread.
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, receiveBody);
    lib.easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress reporting is off by default in libcurl; without this line checkAbort would not be
    // called.
    lib.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, checkAbort);
    lib.easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
}

} // namespace

CurlTransport::CurlTransport(CurlTransportSettings settings) : mSettings(std::move(settings)) {}

std::size_t CurlTransport::bodyLimitFor(const std::string& url) const {
    auto it = mSettings.bodyLimitByUrl.find(url);
    return it == mSettings.bodyLimitByUrl.end() ? mSettings.bodyLimit : it->second;
}

HttpResponse CurlTransport::get(const std::string& url) const {
    HttpResponse response;
    if (!isHttpsUrl(url) || isAborted()) {
        return response;
    }
    const CurlLibrary* lib = curlLibrary();
    if (!lib) {
        return response;
    }
    const std::unique_ptr<CURL, void (*)(CURL*)> curl(lib->easyInit(), lib->easyCleanup);
    if (!curl) {
        return response;
    }
    Transfer transfer;
    transfer.bodyLimit = bodyLimitFor(url);
    transfer.transport = this;
    applySafetyOptions(*lib, curl.get(), mSettings, transfer);
    lib->easySetopt(curl.get(), CURLOPT_URL, url.c_str());

    const CURLcode result = lib->easyPerform(curl.get());
    // Stays 0 when no response arrived. A 404 keeps its status in the response, with succeeded
    // false and an empty body.
    long status = 0;
    lib->easyGetinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    response.succeeded =
        result == CURLE_OK && !transfer.overLimit && status >= 200 && status <= 299;
    if (response.succeeded) {
        response.body = std::move(transfer.body);
    }
    return response;
}

} // namespace eng
