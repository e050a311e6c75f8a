/*
 * Plays sound effects through SDL_mixer, one mixer channel for each. Loaded chunks are kept by
 * file name, and mChannels records the id and gain last started on each channel, which is how a
 * stop or a volume change finds its target. When the audio device does not open, mOpen stays false
 * and mChannels empty, and the game runs on without sound.
 */
#include "engine/sdl/SdlAudio.h"

#include "engine/FileUtils.h"

#include <cmath>

namespace eng {

namespace {
// The side must lie between 0 and 1 to fit a Uint8. A pan of 0.5 gives the left side 0.5, which
// rounds to 128, and the right side 1, which is 255.
Uint8 panLevel(float side) {
    return static_cast<Uint8>(std::lround(255.0f * side));
}
} // namespace

SdlAudio::SdlAudio() {
    // Remembers whether the subsystem was started here, because the destructor may shut down only
    // what this object started.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        mStartedSubsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!mStartedSubsystem) {
            SDL_Log("No sound: %s", SDL_GetError());
            return;
        }
    }
    mOpen = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    if (!mOpen) {
        SDL_Log("No sound: %s", Mix_GetError());
        return;
    }
    // Sized by the number the mixer really allocated, so every index is a valid channel.
    mChannels.resize(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)));
}

// The chunks may not be freed while a channel still plays them.
SdlAudio::~SdlAudio() {
    if (mOpen) {
        Mix_HaltChannel(-1);
        mChunks.clear();
        Mix_CloseAudio();
    }
    if (mStartedSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Mix_Chunk* SdlAudio::chunkFor(const std::string& file) {
    auto [it, inserted] = mChunks.try_emplace(file);
    if (inserted) {
        // A sound that fails stays in the map as null, so it is reported once.
        const std::string path = FileUtils::getInstance().fullPathForFilename(file);
        it->second.reset(path.empty() ? nullptr : Mix_LoadWAV(path.c_str()));
        if (!it->second) {
            SDL_Log("Cannot load sound %s: %s", file.c_str(),
                    path.empty() ? "no such asset" : Mix_GetError());
        }
    }
    return it->second.get();
}

int SdlAudio::freeChannel() const {
    for (int channel = 0; channel < static_cast<int>(mChannels.size()); ++channel) {
        // A paused channel still counts as playing, so its effect is not overwritten.
        if (Mix_Playing(channel) == 0) {
            return channel;
        }
    }
    return -1;
}

void SdlAudio::applyVolume(int channel) const {
    // A gain of 0.5 at effects volume 0.5 gives 0.25, or 32 of the mixer's 128.
    const float level = mChannels[static_cast<std::size_t>(channel)].gain * getEffectsVolume();
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

void SdlAudio::onPreloadEffect(const std::string& file) {
    if (mOpen) {
        chunkFor(file);
    }
}

void SdlAudio::onPlayEffect(unsigned id, const std::string& file, bool loop, float /*pitch*/,
                            float pan, float gain) {
    Mix_Chunk* chunk = mOpen ? chunkFor(file) : nullptr;
    const int channel = chunk ? freeChannel() : -1;
    // With every channel busy the new effect is dropped; none that is playing gets cut off.
    if (channel < 0) {
        return;
    }
    // The entry comes first because applyVolume reads its gain, and volume and panning are set
    // before playback so that the first samples already have them.
    mChannels[static_cast<std::size_t>(channel)] = {id, gain};
    applyVolume(channel);
    // Full level on both sides removes the panning effect altogether.
    Mix_SetPanning(channel, panLevel(std::min(1.0f, 1.0f - pan)),
                   panLevel(std::min(1.0f, 1.0f + pan)));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        mChannels[static_cast<std::size_t>(channel)].id = 0;
    }
}

void SdlAudio::onStopEffect(unsigned id) {
    for (int channel = 0; channel < static_cast<int>(mChannels.size()); ++channel) {
        Channel& entry = mChannels[static_cast<std::size_t>(channel)];
        // Id 0 marks an entry without an effect, so a stop for 0 must match nothing.
        if (id != 0 && entry.id == id) {
            entry.id = 0;
            Mix_HaltChannel(channel);
        }
    }
}

void SdlAudio::onStopAllEffects() {
    if (mOpen) {
        Mix_HaltChannel(-1);
    }
    for (Channel& entry : mChannels) {
        entry.id = 0;
    }
}

void SdlAudio::onPauseAllEffects() {
    if (!mOpen) {
        return;
    }
    // SDL_mixer stores the pause time in SDL ticks and reads 0 as "not paused", so a pause in
    // the first millisecond after SDL started would be lost.
    while (SDL_GetTicks() == 0) {
        SDL_Delay(1);
    }
    Mix_Pause(-1);
}

void SdlAudio::onResumeAllEffects() {
    if (mOpen) {
        Mix_Resume(-1);
    }
}

void SdlAudio::onEffectsVolume(float /*volume*/) {
    for (int channel = 0; channel < static_cast<int>(mChannels.size()); ++channel) {
        // The level is read through getEffectsVolume, which must already return the new volume
        // when this is called.
        applyVolume(channel);
    }
}

void SdlAudio::onBackgroundMusicVolume(float /*volume*/) {}

} // namespace eng
