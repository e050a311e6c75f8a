// Recipe: the sound-effect recipe language and its parser. Every effect of the game is a
// recipe file assets/sound/<name>.txt that soundgen renders to sound/<name>.wav.
// Used by soundgen's main and by Synth, which plays a parsed Recipe.
//
// One instruction per line; blank lines are ignored, and so is everything from a word that
// starts with '#' (a '#' inside a word is a sharp: C#5).
// Settings apply to every later note until changed:
//   wave sine|square|saw|triangle|noise
//   envelope ATTACK DECAY SUSTAIN RELEASE  seconds, seconds, level 0..1, seconds; attack and
//                                          release are at least 0.001 s so that no note clicks
//   gain LEVEL                             peak amplitude of the note, 0..1
//   filter off
//   filter lowpass|highpass|bandpass FROM [TO [Q]]
//                                          cutoff in Hz, gliding from FROM to TO over the
//                                          note; Q (resonance) defaults to 0.707
//   vibrato RATE DEPTH                     Hz, semitones; depth 0 turns it off
// Notes:
//   note START HOLD PITCH [PITCH_END]      START and HOLD in seconds; the note is held for
//                                          HOLD, then sounds on for the envelope's release.
//                                          PITCH in Hz or as a note name (A4 = 440 Hz, C#5,
//                                          Bb3); it glides to PITCH_END over the note. For
//                                          noise, PITCH is how many fresh random values a
//                                          second it draws (low: rumble, high: hiss).
// Whole sound (each at most once):
//   length SECONDS                         the sound's length; default: the end of the last
//                                          note. Every note must end within it, so a sound
//                                          starts and ends in silence and loops cleanly.
//   normalize PEAK                         scale the mix so its loudest sample is PEAK (0..1];
//                                          without it (or loudness), a mix louder than 1 is
//                                          an error.
//   loudness LUFS                          scale the mix to this loudness (-60..0, measured as
//                                          Loudness.h says); a mix that would then peak above
//                                          kPeakCeilingDbfs is an error. Not with normalize.
#pragma once

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace soundgen {

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterKind { Off, LowPass, HighPass, BandPass };

struct Envelope {
    double attack = 0.005; // seconds from silence to full level
    double decay = 0.05;   // seconds to settle (nearly) to the sustain level
    double sustain = 0.7;  // level while held, 0..1
    double release = 0.05; // seconds from the held level to silence
};

struct Filter {
    FilterKind kind = FilterKind::Off;
    double fromHz = 0.0;
    double toHz = 0.0;
    double q = 0.707;
};

struct Note {
    double start = 0.0;  // seconds from the sound's start
    double hold = 0.0;   // seconds until the release begins
    double fromHz = 0.0; // pitch at the start
    double toHz = 0.0;   // pitch at the end (same as fromHz without a glide)
    Wave wave = Wave::Sine;
    Envelope envelope;
    double gain = 0.5;
    Filter filter;
    double vibratoHz = 0.0;
    double vibratoSemitones = 0.0;
    int line = 0; // where the note was written, for messages

    double end() const { return start + hold + envelope.release; }
};

struct Recipe {
    std::optional<double> length;    // seconds
    std::optional<double> normalize; // target peak
    std::optional<double> loudness;  // target loudness, LUFS
    std::vector<Note> notes;         // in the order written
};

// A mistake in a recipe; what() reads "<file>:<line>: <what>".
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `fileName` only labels messages. Throws RecipeError for an unknown instruction, a wrong
// number of arguments, a malformed or out-of-range value, a repeated length, normalize or
// loudness, both normalize and loudness, a note that ends after the length, or a recipe without
// notes.
Recipe parseRecipe(std::istream& in, const std::string& fileName);

// The frequency of a note name such as "A4", "C#5" or "Bb3" (equal temperament, A4 = 440 Hz),
// or nothing for a malformed name.
std::optional<double> noteFrequency(const std::string& name);

} // namespace soundgen
