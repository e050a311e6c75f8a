// Sound recipes: settings carry over to later notes, note names, and every kind of mistake
// reported with its line.
#include "Recipe.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

using namespace soundgen;

namespace {

// The name given here opens every error message, and MistakesNameTheirLine matches on it.
Recipe parse(const std::string& text) {
    std::istringstream in(text);
    return parseRecipe(in, "test.txt");
}

} // namespace

TEST(Recipe, SettingsApplyToLaterNotesOnly) {
    // The first note precedes every setting and so must show the defaults, while the second must
    // carry them all. Length and normalize come last because they belong to the whole recipe, not
    // to later notes.
    const Recipe r = parse("note 0 0.1 440\n"
                           "wave square   # comment after an instruction\n"
                           "gain 0.25\n"
                           "envelope 0.01 0.2 0.5 0.3\n"
                           "filter lowpass 2000 500 2\n"
                           "vibrato 5 0.5\n"
                           "note 0.2 0.1 C#5 A4\n"
                           "length 1\n"
                           "normalize 0.8\n");
    ASSERT_EQ(r.notes.size(), 2u);
    const Note& first = r.notes[0];
    EXPECT_EQ(first.wave, Wave::Sine);
    EXPECT_EQ(first.filter.kind, FilterKind::Off);
    EXPECT_EQ(first.line, 1);
    const Note& second = r.notes[1];
    EXPECT_EQ(second.wave, Wave::Square);
    EXPECT_DOUBLE_EQ(second.gain, 0.25);
    EXPECT_DOUBLE_EQ(second.envelope.release, 0.3);
    EXPECT_EQ(second.filter.kind, FilterKind::LowPass);
    EXPECT_DOUBLE_EQ(second.filter.toHz, 500.0);
    EXPECT_DOUBLE_EQ(second.filter.q, 2.0);
    EXPECT_DOUBLE_EQ(second.vibratoSemitones, 0.5);
    // C#5 is four semitones above A4: 440 * 2^(4/12) = 554.365. Two pitches on a note make it
    // glide from the first to the second.
    EXPECT_NEAR(second.fromHz, 554.365, 1e-3);
    EXPECT_DOUBLE_EQ(second.toHz, 440.0);
    // Start 0.2 + held 0.1 + release 0.3 = 0.6; the attack and decay run inside the held time and
    // add nothing.
    EXPECT_DOUBLE_EQ(second.end(), 0.6);
    EXPECT_EQ(second.line, 7);
    EXPECT_EQ(r.length, 1.0);
    EXPECT_EQ(r.normalize, 0.8);
}

TEST(Recipe, NoteNames) {
    const std::pair<const char*, double> named[] = {
        {"A4", 440.0}, {"A5", 880.0}, {"C4", 261.626}, {"Bb3", 233.082}, {"F#6", 1479.978}};
    for (const auto& [name, hz] : named) {
        ASSERT_TRUE(noteFrequency(name).has_value()) << name;
        EXPECT_NEAR(*noteFrequency(name), hz, 1e-3) << name;
    }
    // A name needs a capital letter from A to G and a single octave digit. A plain 440 is refused
    // here although a note line accepts it, so numbers are handled apart from names.
    for (const char* bad : {"", "A", "H4", "A#", "A44", "c4", "440"}) {
        EXPECT_FALSE(noteFrequency(bad).has_value()) << bad;
    }
}

TEST(Recipe, MistakesNameTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* what;
    };
    // Several texts hold no note at all, so a faulty line must be reported before the check that a
    // recipe has notes. In the "after the length" case, 0.4 + 0.1 just reaches 0.5, and it is the
    // default release that carries the note past the end.
    const Case cases[] = {
        {"note 0 0.1 440\nboom 3\n", 2, "unknown instruction"},
        {"wave sine\nwave pulse\nnote 0 0.1 440\n", 2, "unknown wave"},
        {"\n\nnote 0 0.1\n", 3, "takes 3 to 4 arguments"},
        {"gain 0.5 0.2\nnote 0 0.1 440\n", 1, "takes 1 arguments"},
        {"note 0 0.1 440\ngain loud\n", 2, "not a number"},
        {"note 0 0.1 440\ngain 0.5x\n", 2, "not a number"},
        {"gain 1.5\n", 1, "out of range"},
        {"envelope 0 0.1 0.5 0.1\n", 1, "out of range"}, // an attack of 0 would click
        {"envelope 0.01 0.1 0.5 0.0005\n", 1, "out of range"},
        {"note 0 0.1 H4\n", 1, "not a number"},
        {"note 0 0.1 30000\n", 1, "out of range"},
        {"filter notch 300\n", 1, "unknown filter"},
        {"filter\n", 1, "needs a kind"},
        {"filter off 300\n", 1, "takes 1 arguments"},
        {"filter lowpass 300 200 0.01\n", 1, "out of range"},
        {"length 1\nlength 2\n", 2, "given twice"},
        {"normalize 0.5\nnote 0 0.1 440\nnormalize 0.6\n", 3, "given twice"},
        {"length 0.5\nnote 0 0.1 440\nnote 0.4 0.1 440\n", 3, "after the length"},
        {"loudness -16\nloudness -14\n", 2, "given twice"},
        {"loudness 3\n", 1, "out of range"},
        {"normalize 0.5\nloudness -16\n", 2, "not both"},
        {"loudness -16\nnormalize 0.5\n", 2, "not both"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The error is caught by hand because its message is checked too, which EXPECT_THROW alone
        // would not allow.
        try {
            parse(c.text);
            ADD_FAILURE() << "no error";
        } catch (const RecipeError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("test.txt:" + std::to_string(c.line) + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.what), std::string::npos) << message;
        }
    }
}

TEST(Recipe, ARecipeNeedsNotes) {
    // Both lines are valid by themselves, a comment and a setting, so the error can only come from
    // the absence of notes.
    EXPECT_THROW(parse("# nothing\nwave saw\n"), RecipeError);
}
