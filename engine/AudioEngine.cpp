/*
 * Holds the current player and forms the common front of the players: public calls assert the
 * ranges their arguments must keep, then call the private hook that the player implements. The
 * effect id counter and the effects volume live in the base class, one of each per player.
 */
#include "engine/AudioEngine.h"

#include "engine/RecordingAudio.h"

#include <cassert>

namespace eng {

namespace {

// A local static is built on first use, so a call during the start-up of other static objects
// finds it ready.
std::unique_ptr<AudioEngine>& installedEngine() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

// Marked maybe_unused because its callers are asserts, which vanish when NDEBUG is defined.
[[maybe_unused]] bool isVolume(float volume) {
    return volume >= 0.0f && volume <= 1.0f;
}

} // namespace

AudioEngine& AudioEngine::getInstance() {
    auto& engine = installedEngine();
    if (!engine) {
        engine = std::make_unique<RecordingAudio>();
    }
    return *engine;
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    // Ids from the old player mean nothing to the new one, which has its own counter.
    installedEngine() = std::move(engine);
}

void AudioEngine::preloadEffect(const std::string& file) {
    assert(!file.empty() && "preloadEffect needs the asset path of the effect");
    onPreloadEffect(file);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    assert(!file.empty() && "playEffect needs the asset path of the effect");
    assert(pitch > 0.0f && "playEffect: pitch is a playback rate above 0 (1 plays as recorded)");
    assert(pan >= -1.0f && pan <= 1.0f && "playEffect: pan runs from -1 (left) to 1 (right)");
    assert(isVolume(gain) && "playEffect: gain runs from 0 (silent) to 1 (full)");
    // The id is used up whatever the hook does with the sound.
    const unsigned id = mNextEffectId++;
    onPlayEffect(id, file, loop, pitch, pan, gain);
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    onStopEffect(id);
}

void AudioEngine::stopAllEffects() {
    onStopAllEffects();
}

void AudioEngine::pauseAllEffects() {
    onPauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    onResumeAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    assert(isVolume(volume) && "setEffectsVolume: the volume runs from 0 (silent) to 1 (full)");
    // Stored before the hook, so a player that reads getEffectsVolume there sees the new value.
    mEffectsVolume = volume;
    onEffectsVolume(volume);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    assert(isVolume(volume) &&
           "setBackgroundMusicVolume: the volume runs from 0 (silent) to 1 (full)");
    onBackgroundMusicVolume(volume);
}

} // namespace eng
