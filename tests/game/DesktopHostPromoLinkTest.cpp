// The desktop host's answer to "moreGame": the promotion link goes to the opener only when
// it is a plain https:// address, and every message is still recorded.
#include "app/DesktopHost.h"
#include "engine/MessageBridge.h"
#include "tests/engine/TempDirectory.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

void sendMoreGame(const std::string& link) {
    eng::MessageBridge::send("moreGame", {{"IdMoreGame", link}});
}

TEST(DesktopHostPromoLinkTest, OpensOnlyPlainHttpsLinks) {
    struct Case {
        std::string link;
        std::string opened; // empty: nothing opened
    };
    const std::vector<Case> cases = {
        {"https://promo.test/more", "https://promo.test/more"},
        {"https://promo.test/more\n", "https://promo.test/more"},
        {"HTTPS://promo.test/a?b=\"c\"&d=\\e", "HTTPS://promo.test/a?b=\"c\"&d=\\e"},
        {"", ""},
        {"http://promo.test/more", ""},
        {"file:///etc/passwd", ""},
        {" https://promo.test/more", ""},
        {"https://promo.test/a b", ""},
        {"https://promo.test/a\nb", ""},
        {"https://promo.test/a;$(id)\x01", ""},
        {"https://", ""},
    };
    std::vector<std::string> opened;
    DesktopHost host([&opened](const std::string& link) { opened.push_back(link); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        opened.clear();
        sendMoreGame(c.link);
        EXPECT_EQ(opened, c.opened.empty() ? std::vector<std::string>{}
                                           : std::vector<std::string>{c.opened});
        EXPECT_EQ(host.takeMessagesJson(),
                  "[" + eng::MessageBridge::toJson("moreGame", {{"IdMoreGame", c.link}}) + "]");
    }
}

TEST(DesktopHostPromoLinkTest, OtherMessagesOpenNothing) {
    std::vector<std::string> opened;
    DesktopHost host([&opened](const std::string& link) { opened.push_back(link); });
    eng::MessageBridge::send("rateGame", {});
    eng::MessageBridge::send("moreGame", {{"IdMoreGame", "https://a.test/"}, {"x", "y"}});
    eng::MessageBridge::send("moreGames", {{"IdMoreGame", "https://a.test/"}});
    EXPECT_TRUE(opened.empty());
}

TEST(DesktopHostPromoLinkTest, MoreGameLinkUndoesTheBridgeEscapes) {
    const std::string link = "https://a.test/\"q\"\\/\t\r\n\b\f\x01\x7f\xc3\xa9";
    EXPECT_EQ(moreGameLink(eng::MessageBridge::toJson("moreGame", {{"IdMoreGame", link}})), link);
    EXPECT_EQ(moreGameLink(R"({"name": "moreGame", "params": {"IdMoreGame": "a"b"}})"),
              std::nullopt);
    EXPECT_EQ(moreGameLink(R"({"name": "moreGame", "params": {"IdMoreGame": "\u20ac"}})"),
              std::nullopt);
    EXPECT_EQ(moreGameLink(R"({"name": "moreGame", "params": {"IdMoreGame": "\"}})"), std::nullopt);
}

// A stand-in opener on PATH writes down its arguments; a shell between the game and it would
// split the link or run the command inside it.
TEST(DesktopHostPromoLinkTest, OpenerGetsTheLinkAsItsOneArgumentWithoutAShell) {
    const test::TempDirectory dir;
    const std::string out = dir.file("arguments");
    {
        std::ofstream script(dir.file("xdg-open"));
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out << ".tmp'\nmv '" << out
               << ".tmp' '" << out << "'\n";
    }
    std::filesystem::permissions(dir.file("xdg-open"), std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", (dir.path().string() + ":" + savedPath).c_str(), 1);

    const std::string link = "https://promo.test/a b;touch '" + dir.file("ran") + "'";
    openInBrowser(link);
    ::setenv("PATH", savedPath.c_str(), 1);
    for (int tries = 0; tries < 500 && !std::filesystem::exists(out); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(std::filesystem::exists(out)) << "xdg-open was not run within 5 s";
    std::ifstream written(out);
    std::stringstream arguments;
    arguments << written.rdbuf();
    EXPECT_EQ(arguments.str(), "1\n" + link + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("ran")));
}

} // namespace
