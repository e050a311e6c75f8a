// Recipe: line parser with the settings state that later notes inherit.
#include "Recipe.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <map>
#include <sstream>

namespace soundgen {
namespace {

// Below this, a note's envelope would jump from or to silence within a sample or two.
constexpr double kMinEdge = 0.001;
// Bounds both pitches and filter cutoffs, just under half of the 44100 Hz sample rate (22050 Hz).
constexpr double kMaxHz = 20000.0;

// Takes the lines in file order through line(), then finish() once. A settings line only changes
// mNote, and a note line stores a copy of it, so a setting reaches the notes below it and none
// above.
class Parser {
public:
    explicit Parser(const std::string& fileName) : mFileName(fileName) {}

    void line(int number, const std::string& text) {
        // Set before anything is parsed, because fail() puts this number in its message.
        mLine = number;
        // Extraction splits on any white space, so indentation, tabs and the '\r' of a CRLF file
        // never become part of a word.
        std::istringstream fields(text);
        std::vector<std::string> words;
        // A comment is a word starting with '#'; a '#' inside a word is a sharp, as in C#5.
        for (std::string word; fields >> word && word[0] != '#';) {
            words.push_back(word);
        }
        // A blank or comment-only line gives no words, and instruction() reads w[0] without
        // checking.
        if (!words.empty()) {
            instruction(words);
        }
    }

    Recipe finish() {
        if (mRecipe.notes.empty()) {
            throw RecipeError(mFileName + ": the recipe has no notes");
        }
        // Checked only here because the length line may come after the notes it limits.
        if (mRecipe.length) {
            for (const Note& note : mRecipe.notes) {
                // The margin absorbs rounding in the sum: start 0.1, hold 0.2 and release 0.05 add
                // up to slightly more than 0.35 in binary and must still fit a length of 0.35.
                if (note.end() > *mRecipe.length + 1e-9) {
                    // mLine holds the last line read by now, so it is turned back to the note's
                    // own line for the message.
                    mLine = note.line;
                    fail("the note ends at " + std::to_string(note.end()) +
                         " s, after the length of " + std::to_string(*mRecipe.length) + " s");
                }
            }
        }
        return mRecipe;
    }

private:
    using Words = std::vector<std::string>;

    // Being noreturn, it ends each failed check: callers go on to use the looked-up or converted
    // value without a return of their own.
    [[noreturn]] void fail(const std::string& what) const {
        throw RecipeError(mFileName + ":" + std::to_string(mLine) + ": " + what);
    }

    void instruction(const Words& w) {
        const std::string& name = w[0];
        if (name == "wave") {
            wave(w);
        } else if (name == "envelope") {
            envelope(w);
        } else if (name == "gain") {
            arguments(w, 1, 1);
            mNote.gain = number(w[1], 0.0, 1.0);
        } else if (name == "filter") {
            filter(w);
        } else if (name == "vibrato") {
            arguments(w, 2, 2);
            mNote.vibratoHz = number(w[1], 0.0, 100.0);
            mNote.vibratoSemitones = number(w[2], 0.0, 12.0);
        } else if (name == "note") {
            note(w);
        } else if (name == "length") {
            arguments(w, 1, 1);
            once(mRecipe.length.has_value(), name);
            mRecipe.length = number(w[1], kMinEdge, 60.0);
        } else if (name == "normalize") {
            arguments(w, 1, 1);
            once(mRecipe.normalize.has_value(), name);
            // Each of the two instructions looks for the other, so the second one written fails
            // whichever order they come in.
            notBoth(mRecipe.loudness.has_value());
            // The lower bound keeps out 0, which would scale the whole mix to silence.
            mRecipe.normalize = number(w[1], 1e-3, 1.0);
        } else if (name == "loudness") {
            arguments(w, 1, 1);
            once(mRecipe.loudness.has_value(), name);
            notBoth(mRecipe.normalize.has_value());
            mRecipe.loudness = number(w[1], -60.0, 0.0);
        } else {
            fail("unknown instruction \"" + name + "\"");
        }
    }

    // Counts the words after the instruction's name. It has to run before a caller indexes w[1]
    // and beyond, since those accesses are unchecked.
    void arguments(const Words& w, std::size_t least, std::size_t most) const {
        const std::size_t given = w.size() - 1;
        if (given < least || given > most) {
            const std::string wanted = least == most
                                           ? std::to_string(least)
                                           : std::to_string(least) + " to " + std::to_string(most);
            fail("\"" + w[0] + "\" takes " + wanted + " arguments, got " + std::to_string(given));
        }
    }

    void once(bool alreadySet, const std::string& name) const {
        if (alreadySet) {
            fail("\"" + name + "\" is given twice");
        }
    }

    // Both would set the mix's scale.
    void notBoth(bool otherSet) const {
        if (otherSet) {
            fail("a recipe gives \"normalize\" or \"loudness\", not both");
        }
    }

    double number(const std::string& text, double least, double most) const {
        double value = 0.0;
        const char* last = text.data() + text.size();
        const auto [end, error] = std::from_chars(text.data(), last, value);
        // All of the text must be used: "5s" stops at the 's' and is refused. "1e999" comes back
        // as a range error, while "inf" and "nan" do parse and are caught by isfinite. Both bounds
        // below are inclusive.
        if (error != std::errc() || end != last || !std::isfinite(value)) {
            fail("\"" + text + "\" is not a number");
        }
        if (value < least || value > most) {
            fail(text + " is out of range [" + std::to_string(least) + ", " + std::to_string(most) +
                 "]");
        }
        return value;
    }

    // Tries the note name first. The two forms cannot be confused, since a name starts with a
    // capital A to G and a decimal number does not. Text that is neither ends in number()'s
    // message.
    double pitch(const std::string& text) const {
        if (const std::optional<double> hz = noteFrequency(text)) {
            if (*hz > kMaxHz) {
                fail("note " + text + " is above " + std::to_string(kMaxHz) + " Hz");
            }
            return *hz;
        }
        // The minimum of 1 Hz also matters to Synth's glide, which divides by the starting pitch.
        // Names stay above it: the lowest, Cb0, is about 15.4 Hz.
        return number(text, 1.0, kMaxHz);
    }

    void wave(const Words& w) {
        static const std::map<std::string, Wave> waves{{"sine", Wave::Sine},
                                                       {"square", Wave::Square},
                                                       {"saw", Wave::Saw},
                                                       {"triangle", Wave::Triangle},
                                                       {"noise", Wave::Noise}};
        arguments(w, 1, 1);
        const auto found = waves.find(w[1]);
        if (found == waves.end()) {
            fail("unknown wave \"" + w[1] + "\" (sine, square, saw, triangle or noise)");
        }
        mNote.wave = found->second;
    }

    void envelope(const Words& w) {
        arguments(w, 4, 4);
        // Braces evaluate left to right, so the first bad value as written is the one reported.
        // Decay may be 0, which heldLevel handles, but the release minimum must stay above one
        // sample, because envelopeLevel shortens the release by that much and divides by the
        // result.
        mNote.envelope = {number(w[1], kMinEdge, 10.0), number(w[2], 0.0, 10.0),
                          number(w[3], 0.0, 1.0), number(w[4], kMinEdge, 10.0)};
    }

    void filter(const Words& w) {
        static const std::map<std::string, FilterKind> kinds{{"off", FilterKind::Off},
                                                             {"lowpass", FilterKind::LowPass},
                                                             {"highpass", FilterKind::HighPass},
                                                             {"bandpass", FilterKind::BandPass}};
        // Tested ahead of arguments() because the number of arguments allowed depends on the kind,
        // which is w[1]: one for "off", two to four for the others.
        if (w.size() < 2) {
            fail("\"filter\" needs a kind: off, lowpass, highpass or bandpass");
        }
        const auto found = kinds.find(w[1]);
        if (found == kinds.end()) {
            fail("unknown filter \"" + w[1] + "\" (off, lowpass, highpass or bandpass)");
        }
        if (found->second == FilterKind::Off) {
            arguments(w, 1, 1);
            mNote.filter = Filter{};
            return;
        }
        arguments(w, 2, 4);
        // Built from scratch, so nothing carries over from an earlier filter line: after "filter
        // lowpass 800 200 2", "filter lowpass 500" has no glide and a Q of 0.707, not 2.
        Filter f{found->second, number(w[2], 10.0, kMaxHz), 0.0, 0.707};
        f.toHz = w.size() > 3 ? number(w[3], 10.0, kMaxHz) : f.fromHz;
        f.q = w.size() > 4 ? number(w[4], 0.1, 20.0) : f.q;
        mNote.filter = f;
    }

    void note(const Words& w) {
        arguments(w, 3, 4);
        // Start, hold and pitches go into the copy alone, so unlike the settings they are not
        // inherited by the next note.
        Note n = mNote;
        n.start = number(w[1], 0.0, 60.0);
        n.hold = number(w[2], 0.0, 60.0);
        n.fromHz = pitch(w[3]);
        n.toHz = w.size() > 4 ? pitch(w[4]) : n.fromHz;
        n.line = mLine;
        mRecipe.notes.push_back(n);
    }

    std::string mFileName;
    int mLine = 0;
    Note mNote; // the current settings, copied into each note
    Recipe mRecipe;
};

} // namespace

std::optional<double> noteFrequency(const std::string& name) {
    // Semitones from the A of the same octave. Octaves begin at C, so C to G lie below A and only
    // B lies above it.
    static const std::map<char, int> semitoneOfLetter{{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                                      {'G', -2}, {'A', 0},  {'B', 2}};
    // The length is tested first, so an empty name never gets to name[0]. Letters are upper case
    // only, which leaves 'b' free to mean flat.
    if (name.size() < 2 || !semitoneOfLetter.contains(name[0])) {
        return std::nullopt;
    }
    int semitone = semitoneOfLetter.at(name[0]);
    std::size_t i = 1;
    if (name[i] == '#' || name[i] == 'b') {
        semitone += name[i] == '#' ? 1 : -1;
        ++i;
    }
    // Exactly one digit must remain, so octaves run from 0 to 9: "A10" is refused for its extra
    // character and "C#" for having no digit.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') {
        return std::nullopt;
    }
    // C#5 gives -9 + 1 + 12 = 4 semitones above A4, so 440 * 2^(4/12), about 554.4 Hz.
    semitone += (name[i] - '4') * 12;
    return 440.0 * std::pow(2.0, semitone / 12.0);
}

Recipe parseRecipe(std::istream& in, const std::string& fileName) {
    Parser parser(fileName);
    std::string text;
    // Counts from 1, blank lines included, to match an editor's line numbers. The first mistake
    // throws and ends the parse.
    for (int number = 1; std::getline(in, text); ++number) {
        parser.line(number, text);
    }
    return parser.finish();
}

} // namespace soundgen
