// AudioEngine: the sound-effect player the game talks to, and the process-wide current one.
// The host installs its player at start-up (the SDL one in the window, a RecordingAudio in
// the automation driver); until it does, a silent RecordingAudio answers.
//
// Effect ids are handed out here, for every player alike: 1 for the first playEffect() of a
// player, then one more per call. Id 0 never names an effect, and stopping an id that names
// no playing effect does nothing, so the game may keep "no effect" ids around.
//
// A player implements the private on...() hooks; the public calls check their arguments and
// keep the effects volume before handing over. Main thread only.
#pragma once

#include <memory>
#include <string>

namespace eng {

class AudioEngine {
public:
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;
    virtual ~AudioEngine() = default;

    // The installed player. The reference stays valid until the next setInstance().
    static AudioEngine& getInstance();
    // Installs `engine`, destroying the previous player; nullptr brings back the default
    // silent RecordingAudio on the next getInstance().
    static void setInstance(std::unique_ptr<AudioEngine> engine);

    // `file` is an asset path such as "sound/dig.wav" throughout.
    void preloadEffect(const std::string& file);
    // `pitch` is the playback rate (> 0, 1 as recorded), `pan` runs from -1 (left) to 1
    // (right), `gain` from 0 (silent) to 1 (full). Returns the new effect's id.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    // Volumes run from 0 (silent) to 1 (full); the effects volume starts at 1.
    float getEffectsVolume() const { return mEffectsVolume; }
    void setEffectsVolume(float volume);
    void setBackgroundMusicVolume(float volume);

protected:
    AudioEngine() = default;

private:
    virtual void onPreloadEffect(const std::string& file) = 0;
    virtual void onPlayEffect(unsigned id, const std::string& file, bool loop, float pitch,
                              float pan, float gain) = 0;
    virtual void onStopEffect(unsigned id) = 0;
    virtual void onStopAllEffects() = 0;
    virtual void onPauseAllEffects() = 0;
    virtual void onResumeAllEffects() = 0;
    virtual void onEffectsVolume(float volume) = 0;
    virtual void onBackgroundMusicVolume(float volume) = 0;

    unsigned mNextEffectId = 1;
    float mEffectsVolume = 1.0f;
};

} // namespace eng
