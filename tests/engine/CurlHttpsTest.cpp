// The libcurl transport and client against a real HTTPS server on 127.0.0.1.
#include "HttpsTestServer.h"
#include "engine/CurlHttpClient.h"
#include "engine/CurlTransport.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

namespace eng {
namespace {

using namespace std::chrono_literals;

// Shares one HTTPS server among all tests of the suite, so its counters carry over from test to
// test. If the server could not start, each test is skipped instead of failing.
class CurlHttpsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = std::make_unique<test::HttpsTestServer>();
        if (!server->isRunning()) {
            // Leaves the server object in place, since SetUp still asks it for the reason to skip.
            return;
        }
        server->writeFile("small.txt", "hello\n");
        // This file and the next one straddle the default body limit: 4096 bytes must pass and
        // 4097 must fail.
        server->writeFile("at-cap.txt", std::string(4096, 'a'));
        server->writeFile("over-cap.txt", std::string(4097, 'a'));
        // Over the default limit, so it succeeds only where the settings raise the limit for its
        // URL.
        server->writeFile("own-cap.bin", std::string(5000, 'b'));
    }
    // Ends the server with the suite instead of leaving it to static destruction at program exit.
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        if (!server->isRunning()) {
            GTEST_SKIP() << server->skipReason();
        }
    }

    // Settings that accept the test server's certificate; without its CA file the handshake fails.
    static CurlTransportSettings trusting() {
        CurlTransportSettings settings;
        settings.caFile = server->caFile();
        return settings;
    }

    static std::unique_ptr<test::HttpsTestServer> server;
};

std::unique_ptr<test::HttpsTestServer> CurlHttpsTest::server;

std::string bodyOf(const HttpResponse& response) {
    return {response.body.begin(), response.body.end()};
}

TEST_F(CurlHttpsTest, OnlyCompleteSuccessfulBodiesWithinTheirCapSucceed) {
    struct Case {
        std::string path;
        bool succeeded;
        std::string body;
    };
    // Failing rows expect an empty body, so a body cut off at the limit must not leak out as a
    // partial result. The /stream/ rows repeat the size cases and must give the same answers.
    // /hop/3 still succeeds and /hop/4 does not, which puts the limit between them.
    const Case cases[] = {
        {"/small.txt", true, "hello\n"},
        {"/at-cap.txt", true, std::string(4096, 'a')},
        {"/stream/at-cap.txt", true, std::string(4096, 'a')},
        {"/over-cap.txt", false, ""},
        {"/stream/over-cap.txt", false, ""},
        {"/own-cap.bin", true, std::string(5000, 'b')},
        {"/stream/own-cap.bin", true, std::string(5000, 'b')},
        {"/missing.txt", false, ""},
        {"/hop/3", true, "landed"},
        {"/hop/4", false, ""},
        {"/to-http", false, ""},
    };
    CurlTransportSettings settings = trusting();
    // Limits are looked up by full URL, so each of the two paths needs its own entry.
    settings.bodyLimitByUrl = {{server->url("/own-cap.bin"), 8192},
                               {server->url("/stream/own-cap.bin"), 8192}};
    const CurlTransport transport(settings);
    for (const Case& c : cases) {
        const HttpResponse response = transport.get(server->url(c.path));
        EXPECT_EQ(response.succeeded, c.succeeded) << c.path;
        EXPECT_EQ(bodyOf(response), c.body) << c.path;
    }
    // The server's status survives a failed request, which tells this case from one without an
    // answer, where the status is 0.
    EXPECT_EQ(transport.get(server->url("/missing.txt")).status, 404);
}

TEST_F(CurlHttpsTest, CertificateThatDoesNotVerifyFails) {
    // Names no CA file, so nothing vouches for the test server's certificate.
    const CurlTransport systemBundle{CurlTransportSettings{}};
    const HttpResponse selfSigned = systemBundle.get(server->url("/small.txt"));
    EXPECT_FALSE(selfSigned.succeeded);
    EXPECT_TRUE(selfSigned.body.empty());

    const CurlTransport transport(trusting());
    // The issuer is trusted here, so only the host name can make this fail.
    EXPECT_FALSE(transport.get(server->url("/small.txt", "localhost")).succeeded)
        << "the certificate names 127.0.0.1 only";
    // The counterpart: the same file under the right name works, so the failures above come from
    // verification.
    EXPECT_TRUE(transport.get(server->url("/small.txt")).succeeded);
}

TEST_F(CurlHttpsTest, NonHttpsUrlsFailWithoutAnAnswer) {
    const CurlTransport transport(trusting());
    // The last URL swaps the five letters of "https" for "http" and keeps the server's real
    // address, so a request that did go out would reach a listening port.
    for (const std::string& url :
         {std::string(), std::string("https://"), std::string("ftp://127.0.0.1/small.txt"),
          "http" + server->url("/small.txt").substr(5)}) {
        const HttpResponse response = transport.get(url);
        EXPECT_FALSE(response.succeeded) << url;
        EXPECT_EQ(response.status, 0) << url;
    }
    // The scheme is compared without regard to case.
    EXPECT_TRUE(isHttpsUrl("HTTPS://127.0.0.1/"));
}

TEST_F(CurlHttpsTest, ServerThatNeverAnswersTimesOut) {
    CurlTransportSettings settings = trusting();
    // Shortens the default so that the test does not wait 15 s.
    settings.totalTimeout = 1s;
    const HttpResponse response = CurlTransport(settings).get(server->url("/hang"));
    EXPECT_FALSE(response.succeeded);
    EXPECT_EQ(response.status, 0);
}

TEST_F(CurlHttpsTest, RefusedUrlsAreAnsweredOnTheMainThreadWithoutTheWorker) {
    CurlHttpClient client(trusting());
    std::vector<std::string> handled;
    for (const std::string& url : {std::string(), std::string("http://127.0.0.1/flag")}) {
        // Copies `url` because the handler runs after the loop, when the string is gone.
        client.get(url, [&handled, url](const HttpResponse& response) {
            handled.push_back(url + (response.succeeded ? " ok" : " failed"));
        });
    }
    // A refusal is known at once, yet the handler must still wait for dispatchResponses, just as
    // for a real transfer.
    EXPECT_TRUE(handled.empty());
    client.dispatchResponses();
    EXPECT_EQ(handled, (std::vector<std::string>{" failed", "http://127.0.0.1/flag failed"}));

    client.get(server->url("/small.txt"),
               [&handled](const HttpResponse& response) { handled.push_back(bodyOf(response)); });
    client.waitUntilIdle();
    client.dispatchResponses();
    // Stops the test here if the answer is absent, since the next line indexes the third entry.
    ASSERT_EQ(handled.size(), 3u);
    EXPECT_EQ(handled[2], "hello\n");
}

// The transfer is known to be in flight once the server has the request; the default 15 s
// timeout is far above the bound, so only the abort can end it that soon.
TEST_F(CurlHttpsTest, DestroyingTheClientAbortsATransferInFlight) {
    auto client = std::make_unique<CurlHttpClient>(trusting());
    bool handled = false;
    // Earlier tests may already have left hanging requests on the shared server, so only the
    // increase counts.
    const int hangsBefore = server->hangingRequests();
    client->get(server->url("/hang"), [&handled](const HttpResponse&) { handled = true; });
    // A second request that must go unanswered too.
    client->get(server->url("/small.txt"), [&handled](const HttpResponse&) { handled = true; });
    // Without this wait the client could be destroyed before the transfer began, and nothing would
    // be aborted.
    ASSERT_TRUE(server->waitForHangingRequests(hangsBefore + 1));

    const auto start = std::chrono::steady_clock::now();
    client.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // Destruction must not call handlers, whose captured references may already be dead in a real
    // caller.
    EXPECT_FALSE(handled);
}

TEST_F(CurlHttpsTest, AbortedTransportFailsEveryLaterRequestAtOnce) {
    CurlTransport transport(trusting());
    // An abort is final: this file normally downloads, but the transport refuses it from now on.
    transport.abort();
    EXPECT_FALSE(transport.get(server->url("/small.txt")).succeeded);
}

} // namespace
} // namespace eng
