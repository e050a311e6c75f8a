/*
 * Checks the request and response cycle of the HTTP clients: get() queues a request with its
 * handler, the answer is produced elsewhere, and the handler runs inside dispatchResponses() on
 * the calling thread. The threaded client is given a transport function in place of the network,
 * and waitUntilIdle() removes the timing from its tests. The fake client is answered by hand
 * through respond(), or automatically with a response given at construction. The last test covers
 * the shared instance that HttpClient hands out.
 */
#include "engine/HttpClient.h"

#include <gtest/gtest.h>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace eng {
namespace {

HttpResponse okResponse(const std::string& body) {
    return {.succeeded = true, .body = {body.begin(), body.end()}, .status = 200};
}

// Answers with the URL as body, or a 404 for URLs ending in "missing".
HttpResponse echoTransport(const std::string& url) {
    if (url.ends_with("missing")) {
        return {.succeeded = false, .body = {}, .status = 404};
    }
    return okResponse(url);
}

// Flattens a response into one comparable string. An empty body leaves a trailing space, as in
// "404 failed ", and a default HttpResponse gives "0 failed ".
std::string describe(const HttpResponse& response) {
    return std::to_string(response.status) + (response.succeeded ? " ok " : " failed ") +
           std::string(response.body.begin(), response.body.end());
}

TEST(ThreadedHttpClientTest, DeliversResponsesOnlyFromDispatchInOrder) {
    ThreadedHttpClient client(echoTransport);
    std::vector<std::string> handled;
    std::vector<std::thread::id> threads;
    for (const char* url : {"https://host/flag", "https://host/missing", "https://host/link"}) {
        client.get(url, [&](const HttpResponse& response) {
            handled.push_back(describe(response));
            threads.push_back(std::this_thread::get_id());
        });
    }
    // Without this wait the check below could pass merely because the transfers had not finished
    // yet.
    client.waitUntilIdle();
    EXPECT_TRUE(handled.empty());

    client.dispatchResponses();
    EXPECT_EQ(handled, (std::vector<std::string>{"200 ok https://host/flag", "404 failed ",
                                                 "200 ok https://host/link"}));
    // All three handlers must have run on the thread that called dispatchResponses(), which is why
    // they may touch the vectors without a lock.
    EXPECT_EQ(threads, std::vector<std::thread::id>(3, std::this_thread::get_id()));

    // A second dispatch must not deliver the same responses again.
    client.dispatchResponses();
    EXPECT_EQ(handled.size(), 3u);
}

TEST(ThreadedHttpClientTest, HandlerMayQueueTheNextRequest) {
    ThreadedHttpClient client(echoTransport);
    std::vector<std::string> handled;
    // The handler calls get() from inside dispatchResponses(), so the client must not hold a lock
    // there that get() needs.
    client.get("https://host/flag", [&](const HttpResponse& flag) {
        handled.push_back(describe(flag));
        client.get("https://host/link",
                   [&](const HttpResponse& link) { handled.push_back(describe(link)); });
    });
    client.waitUntilIdle();
    client.dispatchResponses();
    // The worker may already have answered the second request by now, but its handler must still
    // wait for the next dispatch.
    EXPECT_EQ(handled, std::vector<std::string>{"200 ok https://host/flag"});

    client.waitUntilIdle();
    client.dispatchResponses();
    EXPECT_EQ(handled,
              (std::vector<std::string>{"200 ok https://host/flag", "200 ok https://host/link"}));
}

// The first transfer blocks until released, so destruction starts with one request in
// flight and two queued. However the worker and the destructor interleave, no handler runs,
// every handler is destroyed and the requests performed are a prefix of the queue.
TEST(ThreadedHttpClientTest, DestructionDropsPendingRequests) {
    std::latch firstStarted{1};
    std::latch releaseFirst{1};
    std::vector<std::string> performed;
    auto client = std::make_unique<ThreadedHttpClient>([&](const std::string& url) {
        performed.push_back(url);
        // Only the first transfer blocks; later ones, if they happen at all, return at once.
        if (performed.size() == 1) {
            firstStarted.count_down();
            releaseFirst.wait();
        }
        return okResponse(url);
    });

    int handled = 0;
    // Each handler holds a copy of this pointer, so the weak pointer expires only when every
    // handler has been destroyed.
    auto handlerState = std::make_shared<int>(0);
    const std::weak_ptr<int> handlerStateAlive = handlerState;
    const std::vector<std::string> urls = {"https://host/a", "https://host/b", "https://host/c"};
    for (const std::string& url : urls) {
        client->get(url, [&handled, handlerState](const HttpResponse&) { ++handled; });
    }
    // Drops the test's own reference, which would otherwise keep the state alive and make the
    // check below fail.
    handlerState.reset();

    firstStarted.wait();
    // Destruction runs on its own thread because a destructor that waits for the running transfer
    // would block forever here, before releaseFirst is counted down.
    std::thread destroyer([&client] { client.reset(); });
    releaseFirst.count_down();
    destroyer.join();

    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(handlerStateAlive.expired());
    // How many of the queued requests ran depends on the interleaving, so one to three are
    // accepted. The upper bound also keeps the iterator arithmetic below within urls.
    ASSERT_GE(performed.size(), 1u);
    ASSERT_LE(performed.size(), urls.size());
    EXPECT_EQ(performed, std::vector<std::string>(urls.begin(), urls.begin() + performed.size()));
}

TEST(FakeHttpClientTest, AnswersArriveAtTheNextDispatchInAnswerOrder) {
    FakeHttpClient client;
    std::vector<std::string> handled;
    auto recordAs = [&handled](std::string name) {
        return [&handled, name](const HttpResponse& r) {
            handled.push_back(name + ": " + describe(r));
        };
    };
    client.get("https://host/flag", recordAs("flag"));
    client.get("https://host/link", recordAs("link"));
    client.get("https://host/picture", recordAs("picture"));
    EXPECT_EQ(client.getRequestedUrls(),
              (std::vector<std::string>{"https://host/flag", "https://host/link",
                                        "https://host/picture"}));

    // Answers the third request before the first, so the handlers must follow the order of the
    // answers, not of the requests. The link request gets no answer and accounts for the one still
    // pending.
    client.respond(2, okResponse("jpeg"));
    client.respond("https://host/flag", HttpResponse{});
    EXPECT_TRUE(handled.empty());

    client.dispatchResponses();
    EXPECT_EQ(handled, (std::vector<std::string>{"picture: 200 ok jpeg", "flag: 0 failed "}));
    EXPECT_EQ(client.getPendingCount(), 1u);

    client.dispatchResponses();
    EXPECT_EQ(handled.size(), 2u);
}

TEST(FakeHttpClientTest, RespondByUrlTakesTheOldestPendingRequest) {
    FakeHttpClient client;
    std::vector<int> handled;
    for (int n = 0; n < 3; ++n) {
        client.get("https://host/same",
                   [&handled, n](const HttpResponse&) { handled.push_back(n); });
    }
    // Index 0 answers the request with n = 0. The answer by URL must then skip it and take n = 1,
    // which leaves n = 2 pending.
    client.respond(0, HttpResponse{});
    client.respond("https://host/same", HttpResponse{});
    client.dispatchResponses();
    EXPECT_EQ(handled, (std::vector<int>{0, 1}));
    EXPECT_EQ(client.getPendingCount(), 1u);
}

TEST(FakeHttpClientTest, AutomaticAnswerStillWaitsForDispatch) {
    // The response given here answers each request by itself, so respond() is not needed. The
    // request made inside the first handler is delivered by the second dispatch, not by the one in
    // progress.
    FakeHttpClient client(okResponse("true"));
    std::vector<std::string> handled;
    client.get("https://host/flag", [&](const HttpResponse& flag) {
        handled.push_back(describe(flag));
        client.get("https://host/link",
                   [&](const HttpResponse& link) { handled.push_back(describe(link)); });
    });
    EXPECT_TRUE(handled.empty());
    client.dispatchResponses();
    EXPECT_EQ(handled, std::vector<std::string>{"200 ok true"});
    client.dispatchResponses();
    EXPECT_EQ(handled, (std::vector<std::string>{"200 ok true", "200 ok true"}));
    EXPECT_EQ(client.getPendingCount(), 0u);
}

TEST(HttpClientInstanceTest, DefaultFailsEveryRequestAndInstalledOneIsUsed) {
    // Passing null selects the default client, whose failure has status 0 and no body and still
    // arrives through dispatchResponses().
    HttpClient::setInstance(nullptr);
    std::vector<std::string> handled;
    HttpClient::getInstance().get("https://host/flag",
                                  [&](const HttpResponse& r) { handled.push_back(describe(r)); });
    EXPECT_TRUE(handled.empty());
    HttpClient::getInstance().dispatchResponses();
    EXPECT_EQ(handled, std::vector<std::string>{"0 failed "});

    auto installed = std::make_unique<FakeHttpClient>();
    // Keeps the address for the comparison, since the unique_ptr is empty after the move.
    FakeHttpClient* const client = installed.get();
    HttpClient::setInstance(std::move(installed));
    EXPECT_EQ(&HttpClient::getInstance(), client);

    // Puts the default back so that later tests do not meet the fake. The raw pointer must not be
    // used after this.
    HttpClient::setInstance(nullptr);
}

} // namespace
} // namespace eng
