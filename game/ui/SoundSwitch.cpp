#include "ui/SoundSwitch.h"

#include "engine/AudioEngine.h"
#include "engine/UserDefault.h"
#include "platform/StoredKeys.h"

namespace {

void setVolumes(float volume) {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    audio.setEffectsVolume(volume);
    audio.setBackgroundMusicVolume(volume);
}

} // namespace

// Only an explicit 0 silences: the store reads an absent key as 0 too, and a fresh install
// must not start mute.
void applyStoredSound() {
    if (stored::readSetting(stored::kSoundOn) == 0) {
        setVolumes(0.0f);
    }
}

bool isSoundOff() {
    return eng::AudioEngine::getInstance().getEffectsVolume() == 0.0f;
}

bool toggleSound() {
    const bool turnOn = isSoundOff();
    setVolumes(turnOn ? 1.0f : 0.0f);
    eng::UserDefault& settings = eng::UserDefault::getInstance();
    stored::writeSetting(stored::kSoundOn, turnOn ? 1 : 0);
    settings.flush();
    return turnOn;
}
