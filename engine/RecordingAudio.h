// RecordingAudio: the silent player of the headless game and the tests. It plays nothing
// and writes down every call, in call order, for the automation driver's `sounds` output
// and for tests that check which sounds the game asks for. It keeps the last kKeptCalls
// calls between two takes, and counts the older ones it lets go.
#pragma once

#include "engine/AudioEngine.h"
#include "engine/BoundedRecord.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct AudioCall {
    enum class Kind {
        Play,
        Stop,
        StopAll,
        PauseAll,
        ResumeAll,
        EffectsVolume,
        MusicVolume,
        Preload
    };

    Kind kind = Kind::Play;
    std::string file;    // Play, Preload
    bool loop = false;   // Play
    unsigned id = 0;     // Play: the id handed out; Stop: the id asked for
    float pitch = 1.0f;  // Play
    float pan = 0.0f;    // Play
    float gain = 1.0f;   // Play
    float volume = 0.0f; // EffectsVolume, MusicVolume

    static AudioCall play(std::string file, bool loop, unsigned id, float pitch = 1.0f,
                          float pan = 0.0f, float gain = 1.0f) {
        AudioCall call = of(Kind::Play);
        call.file = std::move(file);
        call.loop = loop;
        call.id = id;
        call.pitch = pitch;
        call.pan = pan;
        call.gain = gain;
        return call;
    }
    static AudioCall preload(std::string file) {
        AudioCall call = of(Kind::Preload);
        call.file = std::move(file);
        return call;
    }
    static AudioCall stop(unsigned id) {
        AudioCall call = of(Kind::Stop);
        call.id = id;
        return call;
    }
    static AudioCall effectsVolume(float volume) {
        AudioCall call = of(Kind::EffectsVolume);
        call.volume = volume;
        return call;
    }
    static AudioCall musicVolume(float volume) {
        AudioCall call = of(Kind::MusicVolume);
        call.volume = volume;
        return call;
    }
    // For the kinds without data: StopAll, PauseAll, ResumeAll.
    static AudioCall of(Kind kind) {
        AudioCall call;
        call.kind = kind;
        return call;
    }

    friend bool operator==(const AudioCall&, const AudioCall&) = default;
};

class RecordingAudio final : public AudioEngine {
public:
    static constexpr std::size_t kKeptCalls = 1000;

    // The calls since the last takeCalls(), oldest first, the last kKeptCalls of them; the
    // record starts empty again.
    std::vector<AudioCall> takeCalls() { return mCalls.take(); }
    // How many calls since the last takeCalls() were let go, being older than those kept.
    std::size_t droppedCalls() const { return mCalls.dropped(); }

private:
    void onPreloadEffect(const std::string& file) override;
    void onPlayEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan,
                      float gain) override;
    void onStopEffect(unsigned id) override;
    void onStopAllEffects() override;
    void onPauseAllEffects() override;
    void onResumeAllEffects() override;
    void onEffectsVolume(float volume) override;
    void onBackgroundMusicVolume(float volume) override;

    BoundedRecord<AudioCall> mCalls{kKeptCalls};
};

// The calls as one JSON array, e.g.
// [{"play": "sound/dig.wav", "loop": false, "id": 7}, {"stop": 7}, {"stop_all": true},
//  {"pause_all": true}, {"resume_all": true}, {"effects_volume": 0.0}]
// Preloads and music volume changes are left out. A volume is written in its shortest exact
// form with at least one decimal (0.0, 0.5, 1.0). When `dropped` calls were let go before
// these, the array starts with {"dropped": N}.
std::string audioCallsToJson(const std::vector<AudioCall>& calls, std::size_t dropped = 0);

} // namespace eng
