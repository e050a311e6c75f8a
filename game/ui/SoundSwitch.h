// SoundSwitch: the player's sound on/off, which is the audio player's effects volume (1 on,
// 0 off; the game plays no music, whose volume follows along) and is kept across starts as
// the stored setting stored::kSoundOn: 1 on, 0 off. A setting never stored means on, so
// a new player hears the game. The application applies the stored switch at launch; the
// settings and pause dialogs show and flip it.
#pragma once

// Sets the volumes from the stored switch: 0 turns the sound off, anything else (or nothing
// stored) leaves it on. Call once the audio player is installed and the settings are read.
void applyStoredSound();
// The effects volume is exactly 0.
bool isSoundOff();
// Off when on, on when off, and stores the new state; true when the sound is on now.
bool toggleSound();
