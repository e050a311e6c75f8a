// soundgen: renders one sound-effect recipe to a WAV file.
//
//   soundgen RECIPE.txt OUT.wav
//   soundgen --measure RECIPE.txt...
//
// The second form writes nothing: it prints, for each recipe, the rendered sound's name,
// length in seconds, peak in dBFS and loudness in LUFS (Loudness.h), one line each.
// The recipe language is described in Recipe.h. Errors go to stderr as
// "soundgen: <file>:<line>: <what>" and the exit status is 1 (2 for a bad command line).
#include "Loudness.h"
#include "Recipe.h"
#include "Synth.h"
#include "WavFile.h"

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>

namespace fs = std::filesystem;

namespace {

bool writeFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), error);
    }
    fs::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            return false;
        }
    }
    fs::rename(temporary, file, error);
    return !error;
}

// Throws RecipeError for a recipe that cannot be opened or rendered.
std::vector<std::int16_t> renderFile(const fs::path& recipeFile) {
    std::ifstream in(recipeFile);
    if (!in) {
        throw soundgen::RecipeError(recipeFile.string() + ": cannot open the recipe");
    }
    return soundgen::render(soundgen::parseRecipe(in, recipeFile.string()), recipeFile.string());
}

void printMeasure(const fs::path& recipeFile, const std::vector<std::int16_t>& samples) {
    std::cout << std::left << std::setw(16) << recipeFile.stem().string() << std::right
              << std::fixed << std::setprecision(3) << std::setw(7)
              << static_cast<double>(samples.size()) / soundgen::kSampleRate << " s"
              << std::setprecision(1) << std::setw(8) << soundgen::peakDbfs(samples) << " dBFS"
              << std::setw(8) << soundgen::loudnessLufs(samples) << " LUFS\n";
}

} // namespace

int main(int argc, char** argv) {
    const bool measure = argc >= 3 && std::string(argv[1]) == "--measure";
    if (!measure && argc != 3) {
        std::cerr << "usage: soundgen RECIPE.txt OUT.wav\n"
                     "       soundgen --measure RECIPE.txt...\n";
        return 2;
    }
    try {
        if (measure) {
            for (int i = 2; i < argc; ++i) {
                printMeasure(argv[i], renderFile(argv[i]));
            }
            return 0;
        }
        const fs::path wavFile = argv[2];
        const std::vector<std::int16_t> samples = renderFile(argv[1]);
        if (!writeFile(wavFile, soundgen::encodeWav(samples, soundgen::kSampleRate))) {
            std::cerr << "soundgen: " << wavFile.string() << ": cannot write\n";
            return 1;
        }
    } catch (const soundgen::RecipeError& error) {
        std::cerr << "soundgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
