/*
 * Checks the audio player that writes calls down instead of sounding them, the JSON text made from
 * such records, and the slot that holds the current player. Tests call the player through its base
 * class and then take the record, which hands over the list and empties it. The JSON cases build
 * their calls by hand and need no player. The slot is shared by the whole process, so its test
 * puts the default back at the end.
 */
#include "engine/AudioEngine.h"
#include "engine/RecordingAudio.h"

#include <gtest/gtest.h>
#include <ostream>

namespace eng {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AudioCall and outside the unnamed one. Without it a failed comparison would show bytes instead
// of fields.
void PrintTo(const AudioCall& call, std::ostream* os) {
    *os << "{kind " << static_cast<int>(call.kind) << ", file \"" << call.file << "\", loop "
        << call.loop << ", id " << call.id << ", pitch " << call.pitch << ", pan " << call.pan
        << ", gain " << call.gain << ", volume " << call.volume << "}";
}

namespace {

using Kind = AudioCall::Kind;

class RecordingAudioTest : public ::testing::Test {
protected:
    // Used directly just to take the record; the calls go through the reference below, since
    // default arguments are picked by the static type.
    RecordingAudio mRecording;
    // The game only sees the base class, with its default arguments.
    AudioEngine& mPlayer = mRecording;
};

TEST_F(RecordingAudioTest, RecordsEveryCallInOrderWithIdsFromOne) {
    mPlayer.preloadEffect("sound/dig.wav");
    // Leaves pitch, pan and gain out, so the base class's defaults must match those of
    // AudioCall::play in the expected list.
    const unsigned dig = mPlayer.playEffect("sound/dig.wav");
    const unsigned pull = mPlayer.playEffect("sound/pull-org.wav", true, 0.5f, -1.0f, 0.25f);
    mPlayer.stopEffect(dig);
    // An id that was not handed out is still recorded as given, not filtered.
    mPlayer.stopEffect(0xFFFFFFFFu);
    mPlayer.stopAllEffects();
    mPlayer.pauseAllEffects();
    mPlayer.resumeAllEffects();
    mPlayer.setEffectsVolume(0.0f);
    mPlayer.setBackgroundMusicVolume(0.5f);

    // The preload before it used up no id, so the first effect played gets 1.
    EXPECT_EQ(dig, 1u);
    EXPECT_EQ(pull, 2u);
    const std::vector<AudioCall> expected = {
        AudioCall::preload("sound/dig.wav"),
        AudioCall::play("sound/dig.wav", false, 1),
        AudioCall::play("sound/pull-org.wav", true, 2, 0.5f, -1.0f, 0.25f),
        AudioCall::stop(1),
        AudioCall::stop(0xFFFFFFFFu),
        AudioCall::of(Kind::StopAll),
        AudioCall::of(Kind::PauseAll),
        AudioCall::of(Kind::ResumeAll),
        AudioCall::effectsVolume(0.0f),
        AudioCall::musicVolume(0.5f),
    };
    EXPECT_EQ(mRecording.takeCalls(), expected);
    // The first take emptied the record.
    EXPECT_TRUE(mRecording.takeCalls().empty());
}

// Taking the record clears the calls but not the id counter; otherwise two effects could share an
// id and a later stop would be ambiguous.
TEST_F(RecordingAudioTest, IdsKeepIncreasingAcrossTakes) {
    mPlayer.playEffect("sound/score1.wav");
    mRecording.takeCalls();
    EXPECT_EQ(mPlayer.playEffect("sound/score2.wav"), 2u);
}

TEST_F(RecordingAudioTest, TracksTheEffectsVolume) {
    EXPECT_EQ(mPlayer.getEffectsVolume(), 1.0f);
    mPlayer.setEffectsVolume(0.0f);
    EXPECT_EQ(mPlayer.getEffectsVolume(), 0.0f);
    // Differs from the effects volume on purpose: if the two were mixed up, the next check would
    // read 1.
    mPlayer.setBackgroundMusicVolume(1.0f);
    EXPECT_EQ(mPlayer.getEffectsVolume(), 0.0f);
    mPlayer.setEffectsVolume(0.5f);
    EXPECT_EQ(mPlayer.getEffectsVolume(), 0.5f);
}

// `what` labels the row in a failure message; `json` is the exact text, spaces and key order
// included.
struct JsonCase {
    const char* what;
    std::vector<AudioCall> calls;
    const char* json;
};

TEST(AudioCallsToJsonTest, WritesTheDriverFormat) {
    // Preloads and music volumes produce no entry and no separator: in the mixed row six calls
    // shrink to two entries with one comma. Ids print as unsigned, so all bits set gives
    // 4294967295 and not -1. Volumes must be formatted as floats, because 0.1f widened to double
    // would print as 0.10000000149.
    const std::vector<JsonCase> cases = {
        {"nothing", {}, "[]"},
        {"every kind written",
         {AudioCall::play("sound/dig.wav", false, 7), AudioCall::stop(7),
          AudioCall::of(Kind::StopAll), AudioCall::of(Kind::PauseAll),
          AudioCall::of(Kind::ResumeAll), AudioCall::effectsVolume(0.0f)},
         R"([{"play": "sound/dig.wav", "loop": false, "id": 7}, {"stop": 7}, {"stop_all": true}, )"
         R"({"pause_all": true}, {"resume_all": true}, {"effects_volume": 0.0}])"},
        {"looping and the all-bits id",
         {AudioCall::play("sound/pull-org.wav", true, 3), AudioCall::stop(0xFFFFFFFFu)},
         R"([{"play": "sound/pull-org.wav", "loop": true, "id": 3}, {"stop": 4294967295}])"},
        {"preload and music volume left out, separators stay single",
         {AudioCall::preload("sound/dig.wav"), AudioCall::of(Kind::StopAll),
          AudioCall::musicVolume(1.0f), AudioCall::preload("sound/dig.wav"),
          AudioCall::of(Kind::PauseAll), AudioCall::musicVolume(0.0f)},
         R"([{"stop_all": true}, {"pause_all": true}])"},
        {"only left-out calls",
         {AudioCall::preload("sound/dig.wav"), AudioCall::musicVolume(1.0f)},
         "[]"},
        {"volumes keep one decimal at least, shortest form otherwise",
         {AudioCall::effectsVolume(1.0f), AudioCall::effectsVolume(0.5f),
          AudioCall::effectsVolume(0.1f), AudioCall::effectsVolume(0.25f)},
         R"([{"effects_volume": 1.0}, {"effects_volume": 0.5}, {"effects_volume": 0.1}, )"
         R"({"effects_volume": 0.25}])"},
        {"file names escaped",
         {AudioCall::play("sound/a\"b\\c.wav", false, 1)},
         R"([{"play": "sound/a\"b\\c.wav", "loop": false, "id": 1}])"},
    };
    for (const JsonCase& c : cases) {
        EXPECT_EQ(audioCallsToJson(c.calls), c.json) << c.what;
    }
}

TEST(AudioEngineInstanceTest, DefaultsToRecordingAndTakesTheInstalledPlayer) {
    // Null brings back the default player, whatever was installed before.
    AudioEngine::setInstance(nullptr);
    EXPECT_NE(dynamic_cast<RecordingAudio*>(&AudioEngine::getInstance()), nullptr);

    auto installed = std::make_unique<RecordingAudio>();
    // Taken before the move, which leaves `installed` empty. The slot owns the player from then
    // on, so this pointer is good only until the slot is set again.
    RecordingAudio* const player = installed.get();
    AudioEngine::setInstance(std::move(installed));
    EXPECT_EQ(&AudioEngine::getInstance(), player);
    AudioEngine::getInstance().stopAllEffects();
    EXPECT_EQ(player->takeCalls(), std::vector<AudioCall>{AudioCall::of(Kind::StopAll)});

    // Destroys the installed player and leaves later tests in this process with the default one.
    AudioEngine::setInstance(nullptr);
}

} // namespace
} // namespace eng
