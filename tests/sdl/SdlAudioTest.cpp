/*
 * Tests sound effects against SDL_mixer itself, asking it how many channels play or are paused and
 * how loud they are. The fixture writes a silent WAV, makes its directory the search root and
 * opens the audio on a headless driver. Most effects are looped so that they cannot end on their
 * own while being counted. The last test works without the fixture, on a driver that does not
 * exist.
 */
#include "engine/sdl/SdlAudio.h"

#include "SdlTestSupport.h"
#include "engine/FileUtils.h"
#include "tests/engine/TempDirectory.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>

namespace eng {
namespace {

// A silent mono 16-bit WAV of `frames` samples at 22.05 kHz.
void writeWav(const std::string& path, std::uint32_t frames) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) {
        out.write(reinterpret_cast<const char*>(&v), 4);
    };
    auto u16 = [&](std::uint16_t v) {
        out.write(reinterpret_cast<const char*>(&v), 2);
    };
    out << "RIFF";
    // The RIFF size leaves out its own 8-byte start: 36 bytes of header follow it, then 2 bytes a
    // sample. For 22050 samples that is 44136.
    u32(36 + frames * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    // Bytes per second: 22050 samples of 2 bytes on one channel.
    u32(44100);
    u16(2);
    u16(16);
    out << "data";
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        u16(0);
    }
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::useHeadlessSdlDrivers();
        std::filesystem::create_directory(mDir.path() / "sound");
        writeWav(mDir.file("sound/dig.wav"), 22050);
        FileUtils::getInstance().setSearchRoot(mDir.dir());
        mAudio = std::make_unique<SdlAudio>();
        ASSERT_TRUE(mAudio->isOpen()) << "the dummy audio driver should open";
    }
    void TearDown() override {
        // The audio goes first, while the FileUtils that its sound paths depend on still exists.
        mAudio.reset();
        FileUtils::destroyInstance();
    }
    AudioEngine& player() { return *mAudio; }

    test::TempDirectory mDir;
    std::unique_ptr<SdlAudio> mAudio;
};

TEST_F(SdlAudioTest, AnIdStopsOnlyItsOwnEffect) {
    const unsigned dig = player().playEffect("sound/dig.wav", true);
    const unsigned pull = player().playEffect("sound/dig.wav", true);
    EXPECT_EQ(Mix_Playing(-1), 2);
    player().stopEffect(dig);
    EXPECT_EQ(Mix_Playing(-1), 1);
    // Stopping an effect again, or stopping id 0, must leave the other effect playing.
    player().stopEffect(dig);
    player().stopEffect(0);
    EXPECT_EQ(Mix_Playing(-1), 1);
    player().stopEffect(pull);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, AnIdWhoseChannelWasReusedNoLongerStopsIt) {
    const unsigned first = player().playEffect("sound/dig.wav");
    Mix_HaltChannel(-1); // as if it had played to its end
    player().playEffect("sound/dig.wav", true);
    player().stopEffect(first);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SdlAudioTest, MoreEffectsThanChannelsDropTheExtraOnes) {
    for (int i = 0; i < SdlAudio::kChannels + 8; ++i) {
        player().playEffect("sound/dig.wav", true);
    }
    EXPECT_EQ(Mix_Playing(-1), SdlAudio::kChannels);
    player().stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, ChannelVolumeIsGainTimesEffectsVolume) {
    player().setEffectsVolume(0.5f);
    player().playEffect("sound/dig.wav", true, 1.0f, 0.0f, 0.5f);
    // Passing -1 reads the volume without changing it. 0.5 * 0.5 gives a quarter of the maximum;
    // raising the effects volume to 1 must then reach the channel already playing, which goes to
    // half.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
    player().setEffectsVolume(1.0f);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
}

TEST_F(SdlAudioTest, PauseHoldsEffectsAndResumeLetsThemGoOn) {
    player().playEffect("sound/dig.wav", true);
    player().pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 1);
    player().resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST_F(SdlAudioTest, AMissingSoundPlaysNothingButStillGetsAnId) {
    const unsigned id = player().playEffect("sound/none.wav");
    EXPECT_NE(id, 0u);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(SdlAudioWithoutDevice, StaysSilentAndKeepsHandingOutIds) {
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio;
    EXPECT_FALSE(audio.isOpen());
    AudioEngine& player = audio;
    player.preloadEffect("sound/dig.wav");
    // Ids count up from 1 even though nothing can be played.
    EXPECT_EQ(player.playEffect("sound/dig.wav"), 1u);
    EXPECT_EQ(player.playEffect("sound/dig.wav", true), 2u);
    player.stopEffect(1);
    player.pauseAllEffects();
    player.resumeAllEffects();
    player.setEffectsVolume(0.5f);
    player.stopAllEffects();
}

} // namespace
} // namespace eng
