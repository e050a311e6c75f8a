// The promotion downloader end to end over the desktop game's HTTP client, against a real
// HTTPS server on 127.0.0.1 with a certificate made for the test.
#include "PromotionTestSupport.h"
#include "engine/CurlHttpClient.h"
#include "platform/DownloadLinkImageGame.h"
#include "tests/engine/HttpsTestServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;

// Runs the complete download sequence over TLS and checks the link and picture that come out. One
// server, started for the suite, serves files prepared in advance, while the base fixture resets
// the downloader, addresses and client around each test. download() points the downloader at three
// paths, installs a client and handles the replies until nothing is left to fetch. If the server
// cannot run, the tests are skipped.
const std::string kLink = "https://promo.test/more-gold";

class PromotionHttpsTest : public PromotionFixture {
protected:
    static void SetUpTestSuite() {
        server = std::make_unique<test::HttpsTestServer>();
        // No files are written in this case; SetUp() then skips each test before its body can use
        // the server.
        if (!server->isRunning()) {
            return;
        }
        server->writeFile("flag-true.txt", "true");
        server->writeFile("flag-true-nl.txt", "true\n");
        server->writeFile("flag-yes.txt", "yes");
        server->writeFile("link.txt", kLink);
        server->writeFile("link-nl.txt", kLink + "\n");
        // The link is 28 characters, so this body has 4124 bytes, 28 over the 4096 cap for text.
        server->writeFile("link-over-cap.txt", kLink + std::string(4096, ' '));
        server->writeFile("picture.jpg", test::jpegPicture(235, 90));
        // 2 << 20 is 2097152 bytes, exactly the picture cap. The next file is one byte longer, so
        // the pair pins down the boundary.
        server->writeFile("picture-at-cap.jpg", padded(test::jpegPicture(300, 100), 2 << 20));
        server->writeFile("picture-over-cap.jpg",
                          padded(test::jpegPicture(300, 100), (2 << 20) + 1));
        server->writeFile("not-a-picture.jpg", "<html>moved</html>");
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        PromotionFixture::SetUp();
        if (!server->isRunning()) {
            GTEST_SKIP() << server->skipReason();
        }
    }

    // Appends zero bytes after the picture data. The picture must be shorter than the requested
    // size, since resize() would otherwise cut it.
    static std::string padded(std::string bytes, std::size_t size) {
        bytes.resize(size, '\0');
        return bytes;
    }

    // Points the downloader at the three paths, installs the client as the game does
    // (short timeout for the server that never answers) and runs the downloads to the end.
    static DownloadLinkImageGame* download(const std::string& flag, const std::string& link,
                                           const std::string& image, bool trusted = true) {
        // The addresses come first because getBodyLimits() builds its map from them and
        // getInstance() requests the flag straight away. The client must be installed before that
        // request too.
        DownloadLinkImageGame::setAddresses(server->url(flag), server->url(link),
                                            server->url(image));
        eng::CurlTransportSettings settings;
        // With no CA file given, the certificate made for the test cannot be verified.
        settings.caFile = trusted ? server->caFile() : "";
        settings.totalTimeout = 1s;
        settings.bodyLimit = DownloadLinkImageGame::kTextBodyLimit;
        settings.bodyLimitByUrl = DownloadLinkImageGame::getBodyLimits();
        auto owned = std::make_unique<eng::CurlHttpClient>(settings);
        // Keeps access to waitUntilIdle() after ownership has moved to eng::HttpClient.
        eng::CurlHttpClient& client = *owned;
        eng::HttpClient::setInstance(std::move(owned));

        DownloadLinkImageGame* promotion = DownloadLinkImageGame::getInstance();
        // The flag's handler runs in the first dispatch and sends the next requests, so they need
        // a second wait and dispatch. After a failed flag the second round finds nothing to do.
        for (int round = 0; round < 2; ++round) { // the flag, then the link and the picture
            client.waitUntilIdle();
            client.dispatchResponses();
        }
        return promotion;
    }

    static std::unique_ptr<test::HttpsTestServer> server;
};

std::unique_ptr<test::HttpsTestServer> PromotionHttpsTest::server;

TEST_F(PromotionHttpsTest, FlagLinkAndPictureDecideWhatTheRunGets) {
    struct Case {
        const char* flag;
        const char* link;
        const char* image;
        std::string expectedLink;
        int expectedWidth; // 0: no picture
    };
    // A flag that fails, whether missing, hanging or badly redirected, leaves both results empty
    // although the other files exist. The link and picture fail independently: a missing link
    // still gives a picture 235 wide. A link over its cap yields an empty string, not its first
    // 4096 bytes.
    const Case cases[] = {
        {"/flag-true.txt", "/link.txt", "/picture.jpg", kLink, 235},
        {"/flag-true-nl.txt", "/link.txt", "/picture.jpg", kLink, 0},
        {"/flag-yes.txt", "/link.txt", "/picture.jpg", kLink, 0},
        {"/flag-true.txt", "/link-nl.txt", "/picture.jpg", kLink + "\n", 235},
        {"/no-flag.txt", "/link.txt", "/picture.jpg", "", 0},
        {"/flag-true.txt", "/no-link.txt", "/picture.jpg", "", 235},
        {"/flag-true.txt", "/link-over-cap.txt", "/picture.jpg", "", 235},
        {"/flag-true.txt", "/link.txt", "/not-a-picture.jpg", kLink, 0},
        {"/flag-true.txt", "/link.txt", "/picture-at-cap.jpg", kLink, 300},
        {"/flag-true.txt", "/link.txt", "/picture-over-cap.jpg", kLink, 0},
        {"/hang", "/link.txt", "/picture.jpg", "", 0},
        {"/to-http", "/link.txt", "/picture.jpg", "", 0},
        {"/hop/4", "/link.txt", "/picture.jpg", "", 0},
        {"/flag-true.txt", "/hop/4", "/picture.jpg", "", 235},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " " + c.link + " " + c.image);
        // The next getInstance() must build a new object, or the previous case's link and picture
        // would still be there.
        DownloadLinkImageGame::destroyInstance();
        DownloadLinkImageGame* promotion = download(c.flag, c.link, c.image);
        EXPECT_EQ(promotion->getLinkGame(), c.expectedLink);
        eng::Sprite* picture = promotion->getImageGame();
        const float scale = eng::Director::getInstance().getContentScaleFactor();
        EXPECT_EQ(picture ? static_cast<int>(picture->getContentSize().width * scale) : 0,
                  c.expectedWidth);
    }
}

// The paths are those of the first case in the table above, which delivers both results, so only
// the missing CA file can account for the difference.
TEST_F(PromotionHttpsTest, CertificateThatDoesNotVerifyGivesNothing) {
    DownloadLinkImageGame* promotion =
        download("/flag-true.txt", "/link.txt", "/picture.jpg", /*trusted=*/false);
    EXPECT_EQ(promotion->getLinkGame(), "");
    EXPECT_EQ(promotion->getImageGame(), nullptr);
}

// Quitting drops the client: the flag transfer in flight is aborted, not waited for (the
// bound is far below the default 15 s timeout).
TEST_F(PromotionHttpsTest, QuittingWithTheFlagInFlightReturnsPromptly) {
    DownloadLinkImageGame::setAddresses(server->url("/hang"), server->url("/link.txt"), "");
    eng::CurlTransportSettings settings;
    settings.caFile = server->caFile();
    eng::HttpClient::setInstance(std::make_unique<eng::CurlHttpClient>(settings));
    // Read before getInstance() sends the request. The server is shared by the suite, so an
    // earlier test may have raised the count already: from 1, the wait below is for 2.
    const int hangsBefore = server->hangingRequests();
    DownloadLinkImageGame* promotion = DownloadLinkImageGame::getInstance();
    // Makes sure the request has reached the server; otherwise the client could be dropped before
    // any transfer was under way.
    ASSERT_TRUE(server->waitForHangingRequests(hangsBefore + 1));

    const auto start = std::chrono::steady_clock::now();
    eng::HttpClient::setInstance(nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // The downloader outlives its client here and can still be asked for its link.
    EXPECT_EQ(promotion->getLinkGame(), "");
}

} // namespace
