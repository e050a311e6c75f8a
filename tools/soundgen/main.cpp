// soundgen: renders one sound-effect recipe to a WAV file.
//
//   soundgen RECIPE.txt OUT.wav
//
// The recipe language is described in Recipe.h. Errors go to stderr as
// "soundgen: <file>:<line>: <what>" and the exit status is 1 (2 for a bad command line).
#include "Recipe.h"
#include "Synth.h"
#include "WavFile.h"

#include <filesystem>
#include <fstream>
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

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: soundgen RECIPE.txt OUT.wav\n";
        return 2;
    }
    const fs::path recipeFile = argv[1];
    const fs::path wavFile = argv[2];
    std::ifstream in(recipeFile);
    if (!in) {
        std::cerr << "soundgen: " << recipeFile.string() << ": cannot open the recipe\n";
        return 1;
    }
    try {
        const soundgen::Recipe recipe = soundgen::parseRecipe(in, recipeFile.string());
        const std::vector<std::int16_t> samples = soundgen::render(recipe, recipeFile.string());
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
