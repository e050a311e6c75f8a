// Labels measured as a fixed-pitch stand-in for the game's font (each character 0.4 of the
// text size wide, about the game font's average; lines 1.25 of it tall; a wrapped text
// broken between words, greedily, as the real layout does), so that layout tests can check
// where texts go without any font installed. Used by the dialog, shop and help screen
// layout tests.
#pragma once

#include "engine/Label.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

class StandInText : public eng::TextMeasurer {
public:
    eng::Size measure(const eng::TextStyle& style, const std::string& text) override {
        const float pitch = 0.4f * style.fontSize;
        const std::size_t perLine =
            style.wrapWidth > 0
                ? std::max<std::size_t>(1, static_cast<std::size_t>(style.wrapWidth / pitch))
                : text.size();
        std::size_t lines = 0;
        std::size_t widest = 0;
        std::istringstream words(text);
        std::size_t line = 0;
        for (std::string word; words >> word;) {
            if (line > 0 && line + 1 + word.size() <= perLine) {
                line += 1 + word.size();
            } else {
                lines += line > 0;
                line = word.size();
            }
            widest = std::max(widest, line);
        }
        lines += line > 0;
        return {pitch * static_cast<float>(widest),
                1.25f * style.fontSize * static_cast<float>(lines)};
    }
};

// Installs the stand-in for the life of the object; make it before the screen under test.
struct ScopedStandInText {
    ScopedStandInText() { eng::Label::setTextMeasurer(std::make_shared<StandInText>()); }
    ~ScopedStandInText() { eng::Label::setTextMeasurer(nullptr); }
    ScopedStandInText(const ScopedStandInText&) = delete;
    ScopedStandInText& operator=(const ScopedStandInText&) = delete;
};
