// HttpClient: GET requests whose responses reach the game on the main thread, and the
// process-wide current client. The Director calls dispatchResponses() once per frame (after
// input, before the scene change); the host installs the client it wants at start-up and
// until it does a FakeHttpClient that fails every request answers, so the headless game
// sees each download fail.
//
// ThreadedHttpClient performs the requests on one worker thread through a transport given
// to it (the network one in the window); FakeHttpClient lets tests answer by hand.
//
// get(), dispatchResponses(), getInstance() and setInstance() are main-thread calls.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace eng {

struct HttpResponse {
    bool succeeded = false; // the transfer completed and the server answered with success
    std::vector<char> body;
    int status = 0; // the HTTP status code; 0 when no answer came
};

using HttpResponseHandler = std::function<void(const HttpResponse&)>;

class HttpClient {
public:
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    virtual ~HttpClient() = default;

    // The installed client. The reference stays valid until the next setInstance().
    static HttpClient& getInstance();
    // Installs `client`, destroying the previous one together with its unanswered requests;
    // nullptr brings back the default failing FakeHttpClient on the next getInstance().
    static void setInstance(std::unique_ptr<HttpClient> client);

    // Queues a GET of `url`; `handler` is called once, from a later dispatchResponses(), with
    // the response. Destroying the client drops the requests still unanswered: their
    // handlers are destroyed without being called.
    virtual void get(const std::string& url, HttpResponseHandler handler) = 0;
    // Calls the handler of every response that arrived before this call, in arrival order.
    // A handler may queue new requests; their responses wait for a later call.
    virtual void dispatchResponses() = 0;

protected:
    HttpClient() = default;
};

using HttpTransport = std::function<HttpResponse(const std::string& url)>;

// Requests are performed one after another, in queue order, by a single worker thread
// calling the transport; handlers stay on the main thread and are never touched by the
// worker. The destructor waits for a transfer in progress to return (the transport should
// time out) and drops the rest.
class ThreadedHttpClient final : public HttpClient {
public:
    explicit ThreadedHttpClient(HttpTransport transport);
    ~ThreadedHttpClient() override;

    void get(const std::string& url, HttpResponseHandler handler) override;
    void dispatchResponses() override;

    // Blocks until every request queued so far has been performed and its response is
    // waiting for dispatchResponses(). For tests and step-by-step runs.
    void waitUntilIdle();

private:
    struct Request {
        std::size_t ticket;
        std::string url;
    };
    struct Arrival {
        std::size_t ticket;
        HttpResponse response;
    };

    void runWorker();
    bool isOwnerThread() const { return std::this_thread::get_id() == mOwnerThread; }

    HttpTransport mTransport;
    const std::thread::id mOwnerThread;
    // Main thread only: the handlers waiting for their response, by ticket.
    std::map<std::size_t, HttpResponseHandler> mHandlers;
    std::size_t mNextTicket = 0;

    std::mutex mMutex;
    std::condition_variable mWorkArrived;
    std::condition_variable mWorkDone;
    std::deque<Request> mRequests;
    std::vector<Arrival> mArrivals;
    bool mTransferring = false;
    bool mStopping = false;

    std::thread mWorker; // last: starts once every field above is ready
};

// Answers only when told to. Requests stay pending until the test responds to them (or, with
// an automatic answer, are answered as they are queued); answers are delivered at the next
// dispatchResponses(), in the order they were given.
class FakeHttpClient final : public HttpClient {
public:
    // With `automaticAnswer`, every request is answered with it at once.
    explicit FakeHttpClient(std::optional<HttpResponse> automaticAnswer = std::nullopt);

    void get(const std::string& url, HttpResponseHandler handler) override;
    void dispatchResponses() override;

    // Every URL asked for, in request order; an index here names a request.
    const std::vector<std::string>& getRequestedUrls() const { return mRequestedUrls; }
    std::size_t getPendingCount() const;
    // Answers request `index`, which must be pending.
    void respond(std::size_t index, HttpResponse response);
    // Answers the oldest pending request for `url`; there must be one.
    void respond(const std::string& url, HttpResponse response);

private:
    std::optional<HttpResponse> mAutomaticAnswer;
    std::vector<std::string> mRequestedUrls;
    // By request index; an entry leaves when its request is answered.
    std::map<std::size_t, HttpResponseHandler> mPending;
    std::vector<std::pair<HttpResponseHandler, HttpResponse>> mAnswered;
};

} // namespace eng
