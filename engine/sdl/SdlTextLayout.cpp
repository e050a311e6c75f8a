/*
 * Splits text into paragraphs, wraps each one if asked, then measures the resulting lines to get
 * the size of the whole block.
 */
#include "engine/sdl/SdlTextLayout.h"

#include <algorithm>

namespace eng {

namespace {

int textWidth(TTF_Font* font, const std::string& text) {
    int width = 0;
    if (!text.empty() && TTF_SizeUTF8(font, text.c_str(), &width, nullptr) != 0) {
        return 0;
    }
    return width;
}

// Keeps empty pieces: "a\n\nb" split on '\n' gives "a", "" and "b", and an empty text gives one
// empty piece, so a layout has at least one line.
std::vector<std::string> splitOn(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type end = text.find(separator, start);
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

void wrapParagraph(TTF_Font* font, const std::string& paragraph, int wrapWidth,
                   std::vector<std::string>& lines) {
    std::string line;
    for (const std::string& word : splitOn(paragraph, ' ')) {
        if (word.empty()) {
            continue;
        }
        std::string candidate = line.empty() ? word : line + ' ' + word;
        // With a wrap width of 100, if "one two" takes 90 pixels and "one two six" 130, "one two"
        // is finished and "six" starts the next line. Runs of spaces shrink to one.
        if (!line.empty() && textWidth(font, candidate) > wrapWidth) {
            lines.push_back(std::move(line));
            candidate = word;
        }
        line = std::move(candidate);
    }
    // Also runs for a paragraph without words, which keeps blank lines.
    lines.push_back(std::move(line));
}

} // namespace

SdlTextLayout layOutText(TTF_Font* font, const std::string& text, int wrapWidth) {
    SdlTextLayout layout;
    for (const std::string& paragraph : splitOn(text, '\n')) {
        if (wrapWidth > 0) {
            wrapParagraph(font, paragraph, wrapWidth, layout.lines);
        } else {
            layout.lines.push_back(paragraph);
        }
    }
    for (const std::string& line : layout.lines) {
        layout.lineWidths.push_back(textWidth(font, line));
        layout.width = std::max(layout.width, layout.lineWidths.back());
    }
    layout.lineSkip = TTF_FontLineSkip(font);
    layout.height = layout.lineSkip * static_cast<int>(layout.lines.size());
    return layout;
}

} // namespace eng
