// Implements eng::AudioEngine, every on...() hook, pitch and pan included.
// Lacks: background music (its volume is ignored); no sound before the first touch unlocks it.
//
// WebAudio: the browser's sound-effect player, an AudioEngine over Web Audio. Effects are
// decoded by the browser from the asset files' bytes (found through FileUtils) on preload (or on
// first play, which then stays silent until decoded). Browsers keep audio locked until the first
// touch; unlock() resumes it and the host calls it from every pointer-down. Main thread only.
#pragma once

#include "engine/AudioEngine.h"

namespace eng {

class WebAudio final : public AudioEngine {
public:
    WebAudio();

    static void unlock();

private:
    void onPreloadEffect(const std::string& file) override;
    void onPlayEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan,
                      float gain) override;
    void onStopEffect(unsigned id) override;
    void onStopAllEffects() override;
    void onPauseAllEffects() override;
    void onResumeAllEffects() override;
    void onEffectsVolume(float volume) override;
    void onBackgroundMusicVolume(float) override {}
};

} // namespace eng
