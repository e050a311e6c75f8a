// The desktop host's answer to "moreGame": the promotion link goes to the opener only when
// it is a plain https:// address, and every message is still recorded.
#include "app/DesktopHost.h"
#include "app/HostLinks.h"
#include "engine/MessageBridge.h"
#include "tests/engine/TempDirectory.h"

#include <algorithm>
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

// Most tests here drive a DesktopHost through the static message bridge: a message sent while the
// host is alive reaches it, and the host then records it, calls the opener it was built with, or
// writes a refusal to its log. The tests swap in an opener that only collects links and a string
// stream as the log, so no browser starts. The last two tests leave the host out and call the link
// decoder and the real opener directly.
void sendMoreGame(const std::string& link) {
    eng::MessageBridge::send("moreGame", {{"IdMoreGame", link}});
}

// Only an https:// link naming a real host, in printable ASCII, is opened; any other link
// is named on the log, with the reason, in a form a terminal shows as it is.
TEST(DesktopHostPromoLinkTest, OpensOnlyPlainHttpsLinksToARealHost) {
    struct Case {
        std::string link;
        std::string opened; // empty: nothing opened
        std::string logged; // the reason on the log; empty: no log line
    };
    const std::string notPlain =
        "it holds a space, a control character or a byte outside plain ASCII";
    const std::string notHttps = "it is not an https:// address";
    const std::string noHost =
        "it names no valid host (letters, digits, hyphens and dots, then an optional port)";
    const std::vector<Case> cases = {
        {"https://promo.test/more", "https://promo.test/more", ""},
        {"https://promo.test/more\n", "https://promo.test/more", ""},
        {"HTTPS://promo.test/a?b=\"c\"&d=\\e", "HTTPS://promo.test/a?b=\"c\"&d=\\e", ""},
        {"https://promo.test", "https://promo.test", ""},
        {"https://promo-2.example.test:8443?x#y", "https://promo-2.example.test:8443?x#y", ""},
        {"https://127.0.0.1/", "https://127.0.0.1/", ""},
        {"", "", ""},
        {"http://promo.test/more", "", notHttps},
        {"file:///etc/passwd", "", notHttps},
        {" https://promo.test/more", "", notPlain},
        {"https://promo.test/a b", "", notPlain},
        {"https://promo.test/a\nb", "", notPlain},
        {"https://promo.test/a;$(id)\x01", "", notPlain},
        {"https://promo.test/\xe2\x80\xae"
         "exe.txt",
         "", notPlain},                                // right-to-left override
        {"https://promo.test/\xff\xfe", "", notPlain}, // not UTF-8 at all
        {"https://pr\xc3\xb6mo.test/", "", notPlain},
        {"https://", "", notHttps},
        {"https:///etc/passwd", "", noHost},
        {"https://-oProxyCommand=x", "", noHost},
        {"https://promo-.test/", "", noHost},
        {"https://promo..test/", "", noHost},
        {"https://promo.test./", "", noHost},
        {"https://user@promo.test/", "", noHost},
        {"https://promo.test:/", "", noHost},
        {"https://promo.test:65536/", "", noHost},
        {"https://promo.test:0/", "", noHost},
        {"https://[::1]/", "", noHost},
        {"https://promo_test/", "", noHost},
    };
    std::vector<std::string> opened;
    std::ostringstream log;
    // The opener and the host keep using these two locals by reference, so they are declared first
    // and outlive the host.
    DesktopHost host([&opened](const std::string& link) { opened.push_back(link); }, log);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // One host serves all the cases, so both records are emptied to keep an earlier result
        // from satisfying a later case.
        opened.clear();
        log.str("");
        sendMoreGame(c.link);
        EXPECT_EQ(opened, c.opened.empty() ? std::vector<std::string>{}
                                           : std::vector<std::string>{c.opened});
        // The recorded message holds the link as sent, including a trailing newline the opener
        // never sees. Expecting exactly one message also shows that taking the messages empties
        // the list.
        EXPECT_EQ(host.takeMessagesJson(),
                  "[" + eng::MessageBridge::toJson("moreGame", {{"IdMoreGame", c.link}}) + "]");
        const std::string line = log.str();
        if (c.logged.empty()) {
            EXPECT_EQ(line, "");
            continue;
        }
        EXPECT_TRUE(line.starts_with("nugget-rush: not opening the promotion link '")) << line;
        EXPECT_TRUE(line.ends_with("': " + c.logged + "\n")) << line;
        // A link such as "a\nb" must not start a second log line.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        // The range stops one short of the end to leave out the closing newline.
        EXPECT_TRUE(std::all_of(line.begin(), line.end() - 1, [](char ch) {
            return ch >= 0x20 && ch < 0x7f;
        })) << line;
    }
}

TEST(DesktopHostPromoLinkTest, TheLogShowsTheLinkEscapedAndCutShort) {
    std::ostringstream log;
    DesktopHost host([](const std::string&) {}, log);
    sendMoreGame("https://a.test/\xe2\x80\xae\\" + std::string(300, 'x'));
    // The cut falls after 120 bytes of the link, counted before escaping: 15 for the address, 3
    // for the override character and 1 for the backslash make 19, which leaves 101 of the 300 x's.
    // The backslash is itself written as \x5c, so it can't be mistaken for the start of an escape.
    EXPECT_EQ(log.str(), "nugget-rush: not opening the promotion link 'https://a.test/"
                         "\\xe2\\x80\\xae\\x5c" +
                             std::string(120 - 19, 'x') + "...': " +
                             "it holds a space, a control character or a byte outside plain "
                             "ASCII\n");
}

TEST(DesktopHostPromoLinkTest, OtherMessagesOpenNothing) {
    std::vector<std::string> opened;
    DesktopHost host([&opened](const std::string& link) { opened.push_back(link); });
    eng::MessageBridge::send("rateGame", {});
    // A good link is still not opened when the message carries a second parameter.
    eng::MessageBridge::send("moreGame", {{"IdMoreGame", "https://a.test/"}, {"x", "y"}});
    eng::MessageBridge::send("moreGames", {{"IdMoreGame", "https://a.test/"}});
    EXPECT_TRUE(opened.empty());
}

TEST(DesktopHostPromoLinkTest, MoreGameLinkUndoesTheBridgeEscapes) {
    const std::string link = "https://a.test/\"q\"\\/\t\r\n\b\f\x01\x7f\xc3\xa9";
    // The decoder only restores the bytes and does not judge them: control characters come back
    // intact here, though the host would refuse to open such a link.
    EXPECT_EQ(moreGameLink(eng::MessageBridge::toJson("moreGame", {{"IdMoreGame", link}})), link);
    EXPECT_EQ(moreGameLink(R"({"name": "moreGame", "params": {"IdMoreGame": "a"b"}})"),
              std::nullopt);
    EXPECT_EQ(moreGameLink(R"({"name": "moreGame", "params": {"IdMoreGame": "\u20ac"}})"),
              std::nullopt);
    // The backslash escapes the closing quote, so the value never ends.
    EXPECT_EQ(moreGameLink(R"({"name": "moreGame", "params": {"IdMoreGame": "\"}})"), std::nullopt);
}

// A stand-in opener on PATH writes down its arguments; a shell between the game and it would
// split the link or run the command inside it.
TEST(DesktopHostPromoLinkTest, OpenerGetsTheLinkAsItsOneArgumentWithoutAShell) {
    const test::TempDirectory dir;
    const std::string out = dir.file("arguments");
    {
        // The inner scope closes the script before it is run; until then its text may be
        // unflushed, and Linux refuses to execute a file still open for writing.
        std::ofstream script(dir.file("xdg-open"));
        // The script writes the argument count and the first argument to a temporary name, then
        // renames it, so the wait below can't find a half-written file.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out << ".tmp'\nmv '" << out
               << ".tmp' '" << out << "'\n";
    }
    std::filesystem::permissions(dir.file("xdg-open"), std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", (dir.path().string() + ":" + savedPath).c_str(), 1);

    const std::string link = "https://promo.test/a b;touch '" + dir.file("ran") + "'";
    openInBrowser(link);
    ::setenv("PATH", savedPath.c_str(), 1);
    // The opener may still be running when the call returns, so this polls for up to 500 × 10 ms.
    for (int tries = 0; tries < 500 && !std::filesystem::exists(out); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(std::filesystem::exists(out)) << "xdg-open was not run within 5 s";
    std::ifstream written(out);
    std::stringstream arguments;
    arguments << written.rdbuf();
    EXPECT_EQ(arguments.str(), "1\n" + link + "\n");
    // This file would exist only if a shell had run the touch command inside the link.
    EXPECT_FALSE(std::filesystem::exists(dir.file("ran")));
}

} // namespace
