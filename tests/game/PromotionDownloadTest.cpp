// The promotion downloader's decisions, answered by hand through a FakeHttpClient.
#include "PromotionTestSupport.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "platform/DownloadLinkImageGame.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the downloader one reply at a time. A test creates it with getInstance(), answers the
// addresses it asks for through the fake client, then reads the outcome from the list of requests,
// getLinkGame() or getImageGame(). The flag is requested first, and the handler of its reply sends
// whatever requests follow. The fixture's client pointer is shared by the helpers, so it has to be
// replaced whenever another client is installed.
const std::string kFlag = "https://promo.test/flag.txt";
const std::string kLink = "https://promo.test/link.txt";
const std::string kImage = "https://promo.test/image.jpg";

// The body is copied byte by byte from the string's range, so pictures containing zero bytes pass
// through whole.
eng::HttpResponse ok(const std::string& body) {
    return {.succeeded = true, .body = {body.begin(), body.end()}, .status = 200};
}

// The defaults, no body and status 0, stand for a request that got no answer. A body with 404 or
// 500 stands for an error page, whose text must not be used.
eng::HttpResponse failed(const std::string& body = "", int status = 0) {
    return {.succeeded = false, .body = {body.begin(), body.end()}, .status = status};
}

class PromotionDownloadTest : public PromotionFixture {
protected:
    void SetUp() override {
        PromotionFixture::SetUp();
        // This has to follow the base SetUp(), whose reset empties the addresses and drops the
        // client.
        DownloadLinkImageGame::setAddresses(kFlag, kLink, kImage);
        auto client = std::make_unique<eng::FakeHttpClient>();
        // Taken before the move, because ownership then passes to eng::HttpClient.
        mClient = client.get();
        eng::HttpClient::setInstance(std::move(client));
    }

    // Answers the oldest request for `url` and runs its handler.
    void answer(const std::string& url, const eng::HttpResponse& response) {
        mClient->respond(url, response);
        mClient->dispatchResponses();
    }
    // Answered requests stay in this list, in the order they were sent.
    std::vector<std::string> requested() const { return mClient->getRequestedUrls(); }

    eng::FakeHttpClient* mClient = nullptr;
};

// The flag is compared without trimming: "true\n" still leads to the link but not to the picture.
// A failed reply ends the sequence at once, even when its body reads "true".
TEST_F(PromotionDownloadTest, OnlyAnExactTrueFlagAsksForThePictureAfterTheLink) {
    struct Case {
        const char* name;
        eng::HttpResponse flag;
        std::vector<std::string> requests;
    };
    const std::vector<Case> cases = {
        {"true", ok("true"), {kFlag, kLink, kImage}},
        {"true and a line break", ok("true\n"), {kFlag, kLink}},
        {"true and CRLF", ok("true\r\n"), {kFlag, kLink}},
        {"space before", ok(" true"), {kFlag, kLink}},
        {"capital", ok("True"), {kFlag, kLink}},
        {"false", ok("false"), {kFlag, kLink}},
        {"empty", ok(""), {kFlag, kLink}},
        {"failed with a true body", failed("true", 500), {kFlag}},
        {"no answer", failed(), {kFlag}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, getInstance() would return the previous round's object and send nothing.
        // The new client starts with an empty request list, so each case can be compared from its
        // first request.
        DownloadLinkImageGame::destroyInstance();
        auto client = std::make_unique<eng::FakeHttpClient>();
        mClient = client.get();
        eng::HttpClient::setInstance(std::move(client));

        DownloadLinkImageGame::getInstance();
        EXPECT_EQ(requested(), std::vector<std::string>{kFlag});
        answer(kFlag, c.flag);
        // Comparing whole vectors checks the order as well: the link is requested before the
        // picture.
        EXPECT_EQ(requested(), c.requests);
    }
}

TEST_F(PromotionDownloadTest, LinkIsTheWholeBodyUnchangedAndOnlyOnSuccess) {
    DownloadLinkImageGame* promotion = DownloadLinkImageGame::getInstance();
    answer(kFlag, ok("false"));
    EXPECT_EQ(promotion->getLinkGame(), "");
    answer(kLink, ok(" https://promo.test/more\n"));
    EXPECT_EQ(promotion->getLinkGame(), " https://promo.test/more\n");

    // The client stays, but its earlier flag and link requests are already answered, so the
    // replies below reach the second object.
    DownloadLinkImageGame::destroyInstance();
    DownloadLinkImageGame* second = DownloadLinkImageGame::getInstance();
    answer(kFlag, ok("true"));
    answer(kLink, failed("https://promo.test/error-page", 404));
    EXPECT_EQ(second->getLinkGame(), "");
}

TEST_F(PromotionDownloadTest, PictureArrivesAsAHeldSpriteOfItsSize) {
    DownloadLinkImageGame* promotion = DownloadLinkImageGame::getInstance();
    answer(kFlag, ok("true"));
    answer(kLink, ok("https://promo.test/more"));
    EXPECT_EQ(promotion->getImageGame(), nullptr) << "nothing before the picture arrives";

    answer(kImage, ok(test::jpegPicture(235, 120)));
    // Releases what the pool still holds, so the count below shows only lasting references. A
    // picture left to the pool alone would not survive this.
    eng::AutoreleasePool::getInstance().drain();
    eng::Sprite* picture = promotion->getImageGame();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getReferenceCount(), 1u) << "the downloader holds the one reference";
    // Content size is in points, the pixel size divided by this factor. With a factor of 2, 235
    // pixels become 117.5 points, and multiplying gives 235 again.
    const float scale = eng::Director::getInstance().getContentScaleFactor();
    EXPECT_FLOAT_EQ(picture->getContentSize().width * scale, 235.0f);
    EXPECT_FLOAT_EQ(picture->getContentSize().height * scale, 120.0f);
    EXPECT_EQ(promotion->getLinkGame(), "https://promo.test/more");
}

// A picture the backend could not draw, or one bigger than the dialog could use, is
// refused as a failed download: the pause dialog keeps its Instruction button.
TEST_F(PromotionDownloadTest, OnlyAPictureThatDecodesWithinTheSizeLimitIsStored) {
    struct Case {
        const char* name;
        eng::HttpResponse image;
        bool stored;
    };
    const std::string jpeg = test::jpegPicture(40, 30);
    // The limit is inclusive: 2048 pixels pass and 2049 do not. The 65500 case changes only the
    // size in the header of the 40 x 30 picture. The shortened file and the bare headers state an
    // acceptable size but lack picture data, so checking the size alone would not refuse them.
    const std::vector<Case> cases = {
        {"PNG", ok(test::pngPicture(40, 30)), true},
        {"JPEG", ok(jpeg), true},
        {"PNG as wide as the limit", ok(test::pngPicture(2048, 2)), true},
        {"PNG a pixel too wide", ok(test::pngPicture(2049, 2)), false},
        {"JPEG claiming 65500 x 65500", ok(test::withJpegSize(jpeg, 65500, 65500)), false},
        {"JPEG cut short", ok(jpeg.substr(0, jpeg.size() - 40)), false},
        {"JPEG header alone", ok(test::jpegHeader(40, 30)), false},
        {"PNG header alone", ok(test::pngHeader(40, 30)), false},
        {"text", ok("<html>not found</html>"), false},
        {"empty", ok(""), false},
        {"zero-width JPEG", ok(test::withJpegSize(jpeg, 0, 30)), false},
        {"failed JPEG", failed(jpeg, 500), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DownloadLinkImageGame::destroyInstance();
        DownloadLinkImageGame* promotion = DownloadLinkImageGame::getInstance();
        answer(kFlag, ok("true"));
        // The link request is left unanswered, which shows that the picture does not wait for it.
        answer(kImage, c.image);
        EXPECT_EQ(promotion->getImageGame() != nullptr, c.stored);
    }
}

TEST_F(PromotionDownloadTest, GetInstanceAgainReturnsTheSameObjectAndStartsNothing) {
    DownloadLinkImageGame* first = DownloadLinkImageGame::getInstance();
    EXPECT_EQ(DownloadLinkImageGame::instance, first);
    EXPECT_EQ(DownloadLinkImageGame::getInstance(), first);
    answer(kFlag, ok("true"));
    EXPECT_EQ(DownloadLinkImageGame::getInstance(), first);
    // One entry per address shows that the repeated calls sent no second flag request. The outer
    // parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(requested(), (std::vector<std::string>{kFlag, kLink, kImage}));
}

TEST_F(PromotionDownloadTest, BodyCapsFollowTheAddresses) {
    using Limits = std::map<std::string, std::size_t>;
    EXPECT_EQ(DownloadLinkImageGame::getBodyLimits(),
              (Limits{{kFlag, 4096}, {kLink, 4096}, {kImage, 2 * 1024 * 1024}}));
    // An empty address gets no entry. The flag and the picture share one address here, and the
    // larger picture cap wins over 4096.
    DownloadLinkImageGame::setAddresses(kImage, "", kImage);
    EXPECT_EQ(DownloadLinkImageGame::getBodyLimits(), (Limits{{kImage, 2 * 1024 * 1024}}));
}

} // namespace
