// Implements eng::AudioEngine, every on...() hook.
// Lacks: pitch (effects play as recorded) and background music (its volume is ignored).
//
// SdlAudio: the desktop sound-effect player, through SDL_mixer (44.1 kHz, 16-bit stereo,
// 32 channels). Effects are loaded once per asset path; each playing effect holds one
// channel, and its id stops it only while that channel still plays it. Pitch is not
// supported by SDL_mixer and is ignored (effects play as recorded); there is no
// background music, so its volume is ignored too. Without an audio device it plays
// nothing and never fails. Install it with AudioEngine::setInstance.
#pragma once

#include "engine/AudioEngine.h"
#include "engine/sdl/SdlHandles.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

class SdlAudio final : public AudioEngine {
public:
    static constexpr int kChannels = 32;

    SdlAudio();
    ~SdlAudio() override;

    // Whether an audio device is open (false: every call is silently ignored).
    bool isOpen() const { return mOpen; }

private:
    struct Channel {
        unsigned id = 0;
        float gain = 1.0f;
    };
    void onPreloadEffect(const std::string& file) override;
    void onPlayEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan,
                      float gain) override;
    void onStopEffect(unsigned id) override;
    void onStopAllEffects() override;
    void onPauseAllEffects() override;
    void onResumeAllEffects() override;
    void onEffectsVolume(float volume) override;
    void onBackgroundMusicVolume(float volume) override;

    Mix_Chunk* chunkFor(const std::string& file);
    int freeChannel() const;
    void applyVolume(int channel) const;

    bool mStartedSubsystem = false;
    bool mOpen = false;
    std::map<std::string, ChunkPtr> mChunks;
    std::vector<Channel> mChannels;
};

} // namespace eng
