/*
 * Checks how MessageBridge turns a name and string parameters into one JSON object and hands it to
 * the installed receiver. The first test calls toJson() directly with a table of cases; the others
 * go through send(). The receiver is static state, so the fixture installs a recording one before
 * each test and removes it afterwards.
 */
#include "engine/MessageBridge.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace eng {
namespace {

using Params = std::map<std::string, std::string>;

struct JsonCase {
    const char* what;
    std::string name;
    Params params;
    std::string json;
};

TEST(MessageBridgeTest, WritesOneEscapedJsonObject) {
    // Params is a std::map, so {"b", "a"} comes out as "a" and then "b", whatever order the caller
    // wrote. The case with the NUL passes its length of 7, because the string would otherwise end
    // at the third control character.
    const std::vector<JsonCase> cases = {
        {"no parameters", "rateGame", {}, R"({"name": "rateGame", "params": {}})"},
        {"empty value",
         "moreGame",
         {{"IdMoreGame", ""}},
         R"({"name": "moreGame", "params": {"IdMoreGame": ""}})"},
        {"keys in map order",
         "m",
         {{"b", "2"}, {"a", "1"}},
         R"({"name": "m", "params": {"a": "1", "b": "2"}})"},
        {"quote and backslash",
         "m",
         {{"k", R"(say "hi" \ bye)"}},
         R"({"name": "m", "params": {"k": "say \"hi\" \\ bye"}})"},
        {"short control escapes",
         "m",
         {{"k", "a\nb\tc\rd\be\ff"}},
         R"({"name": "m", "params": {"k": "a\nb\tc\rd\be\ff"}})"},
        {"other control characters, NUL included",
         "m",
         {{"k", std::string("\x01|\x1f|\0|\x1b", 7)}},
         R"({"name": "m", "params": {"k": "\u0001|\u001f|\u0000|\u001b"}})"},
        {"UTF-8 and DEL pass unchanged",
         "m",
         {{"k", "V\xC3\xA0ng \xF0\x9F\x92\xB0 \x7F"}},
         "{\"name\": \"m\", \"params\": {\"k\": \"V\xC3\xA0ng \xF0\x9F\x92\xB0 \x7F\"}}"},
        {"name and keys escaped too",
         "a\"b",
         {{"k\n", "https://example.test/game\n"}},
         R"({"name": "a\"b", "params": {"k\n": "https://example.test/game\n"}})"},
    };
    for (const JsonCase& c : cases) {
        EXPECT_EQ(MessageBridge::toJson(c.name, c.params), c.json) << c.what;
    }
}

class MessageBridgeSendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures the fixture, so it has to be removed in TearDown before the fixture
        // is destroyed.
        MessageBridge::setReceiver([this](const std::string& json) { mReceived.push_back(json); });
    }
    void TearDown() override { MessageBridge::setReceiver({}); }

    std::vector<std::string> mReceived;
};

TEST_F(MessageBridgeSendTest, HandsTheTextOverBeforeReturning) {
    MessageBridge::send("submitHighScoreLeaderboard", {{"key_heighScore", "1250"}});
    // There is no waiting or dispatching in between: the receiver must have run by the time send()
    // returns.
    EXPECT_EQ(mReceived,
              std::vector<std::string>{R"({"name": "submitHighScoreLeaderboard", "params": )"
                                       R"({"key_heighScore": "1250"}})"});
}

TEST_F(MessageBridgeSendTest, EmptyNameSendsNothing) {
    MessageBridge::send("", {{"IdMoreGame", "x"}});
    EXPECT_TRUE(mReceived.empty());
}

TEST_F(MessageBridgeSendTest, WithoutReceiverTheMessageIsDropped) {
    // An empty std::function throws when called, so send() has to check for one before handing the
    // message over.
    MessageBridge::setReceiver({});
    MessageBridge::send("exitGameNow", {});
    EXPECT_TRUE(mReceived.empty());
}

TEST_F(MessageBridgeSendTest, ReceiverMayRemoveItselfWhileRunning) {
    std::string seen;
    const std::string tag(64, 'x'); // long enough to live on the heap
    // Replacing the receiver from inside itself could destroy the closure that is still running.
    // The line after the removal reads both tag and json, so send() must keep the two alive until
    // the call ends.
    MessageBridge::setReceiver([tag, &seen](const std::string& json) {
        MessageBridge::setReceiver({});
        seen = tag + json;
    });
    MessageBridge::send("hideAdBanner", {});
    EXPECT_EQ(seen, tag + R"({"name": "hideAdBanner", "params": {}})");
    // No receiver is left by now, so this message is dropped. The fixture's own receiver was
    // replaced above, so mReceived stays empty for both sends.
    MessageBridge::send("hideAdBanner", {});
    EXPECT_TRUE(mReceived.empty());
}

} // namespace
} // namespace eng
