/*
 * Carries GET requests out and brings their responses back through dispatchResponses(). In
 * ThreadedHttpClient, get() keeps the handler under a ticket and queues just the ticket and URL;
 * runWorker() performs the transfer and files the response, which dispatchResponses() matches to
 * its handler by ticket. mMutex guards the queues and flags, while mHandlers needs no lock because
 * only the owner thread uses it. FakeHttpClient has no thread and moves handlers from mPending to
 * mAnswered.
 */
#include "engine/HttpClient.h"

#include <cassert>
#include <utility>

namespace eng {

namespace {

std::unique_ptr<HttpClient>& installedClient() {
    static std::unique_ptr<HttpClient> client;
    return client;
}

} // namespace

HttpClient& HttpClient::getInstance() {
    auto& client = installedClient();
    if (!client) {
        // A default HttpResponse has succeeded false and status 0, so requests fail at the next
        // dispatch.
        client = std::make_unique<FakeHttpClient>(HttpResponse{});
    }
    return *client;
}

void HttpClient::setInstance(std::unique_ptr<HttpClient> client) {
    installedClient() = std::move(client);
}

ThreadedHttpClient::ThreadedHttpClient(HttpTransport transport)
    : mTransport(std::move(transport)), mOwnerThread(std::this_thread::get_id()),
      mWorker([this] { runWorker(); }) {
    assert(mTransport && "ThreadedHttpClient needs a transport that performs one GET");
}

ThreadedHttpClient::~ThreadedHttpClient() {
    {
        // Without the lock, the flag could change between the worker's check and its sleep; the
        // notification would be missed and join() would hang.
        const std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mWorkArrived.notify_all();
    mWorker.join();
}

void ThreadedHttpClient::get(const std::string& url, HttpResponseHandler handler) {
    assert(isOwnerThread() && "HttpClient::get is a main-thread call");
    assert(handler && "HttpClient::get needs a response handler");
    const std::size_t ticket = mNextTicket++;
    mHandlers.emplace(ticket, std::move(handler));
    {
        const std::lock_guard lock(mMutex);
        mRequests.push_back({ticket, url});
    }
    mWorkArrived.notify_one();
}

void ThreadedHttpClient::dispatchResponses() {
    assert(isOwnerThread() && "HttpClient::dispatchResponses is a main-thread call");
    std::vector<Arrival> arrivals;
    {
        const std::lock_guard lock(mMutex);
        // Swapping lets handlers run unlocked; one that calls get() would otherwise lock mMutex
        // twice.
        arrivals.swap(mArrivals);
    }
    for (Arrival& arrival : arrivals) {
        // Taken out before the call: the handler may queue requests, which adds handlers.
        auto entry = mHandlers.extract(arrival.ticket);
        if (!entry.empty()) {
            entry.mapped()(arrival.response);
        }
    }
}

void ThreadedHttpClient::waitUntilIdle() {
    std::unique_lock lock(mMutex);
    // An empty queue is not enough: the worker removes a request before performing it.
    mWorkDone.wait(lock, [this] { return mRequests.empty() && !mTransferring; });
}

void ThreadedHttpClient::runWorker() {
    std::unique_lock lock(mMutex);
    for (;;) {
        mWorkArrived.wait(lock, [this] { return mStopping || !mRequests.empty(); });
        // Tested before the queue, so requests still waiting are dropped at shutdown.
        if (mStopping) {
            return;
        }
        Request request = std::move(mRequests.front());
        mRequests.pop_front();
        mTransferring = true;
        // The transfer runs unlocked so that get() and dispatchResponses() need not wait for it.
        lock.unlock();
        HttpResponse response = mTransport(request.url);
        lock.lock();
        mTransferring = false;
        mArrivals.push_back({request.ticket, std::move(response)});
        mWorkDone.notify_all();
    }
}

FakeHttpClient::FakeHttpClient(std::optional<HttpResponse> automaticAnswer)
    : mAutomaticAnswer(std::move(automaticAnswer)) {}

void FakeHttpClient::get(const std::string& url, HttpResponseHandler handler) {
    assert(handler && "HttpClient::get needs a response handler");
    const std::size_t index = mRequestedUrls.size();
    mRequestedUrls.push_back(url);
    if (mAutomaticAnswer) {
        mAnswered.emplace_back(std::move(handler), *mAutomaticAnswer);
    } else {
        mPending.emplace(index, std::move(handler));
    }
}

void FakeHttpClient::dispatchResponses() {
    std::vector<std::pair<HttpResponseHandler, HttpResponse>> answered;
    // A handler may call get(), which can append to mAnswered and would invalidate this loop's
    // iterators.
    answered.swap(mAnswered);
    for (auto& [handler, response] : answered) {
        handler(response);
    }
}

std::size_t FakeHttpClient::getPendingCount() const {
    return mPending.size();
}

void FakeHttpClient::respond(std::size_t index, HttpResponse response) {
    auto entry = mPending.extract(index);
    assert(!entry.empty() && "FakeHttpClient::respond: no pending request has this index");
    if (!entry.empty()) {
        mAnswered.emplace_back(std::move(entry.mapped()), std::move(response));
    }
}

void FakeHttpClient::respond(const std::string& url, HttpResponse response) {
    for (const auto& [index, handler] : mPending) {
        if (mRequestedUrls[index] == url) {
            respond(index, std::move(response));
            // Returns at once, because respond() has removed the entry the loop stands on. The map
            // is ordered by index, so the first match is the oldest.
            return;
        }
    }
    assert(false && "FakeHttpClient::respond: no pending request for this URL");
}

} // namespace eng
