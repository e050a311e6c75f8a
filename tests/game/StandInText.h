// Labels measured as a fixed-pitch stand-in for the game's font (each character 0.4 of the
// text size wide, about the game font's average; lines 1.25 of it tall), so that layout
// tests can check where texts go without any font installed. Used by the dialog and shop
// layout tests.
#pragma once

#include "engine/Label.h"

#include <memory>
#include <string>

class StandInText : public eng::TextMeasurer {
public:
    eng::Size measure(const eng::TextStyle& style, const std::string& text) override {
        return {0.4f * style.fontSize * static_cast<float>(text.size()), 1.25f * style.fontSize};
    }
};

// Installs the stand-in for the life of the object; make it before the screen under test.
struct ScopedStandInText {
    ScopedStandInText() { eng::Label::setTextMeasurer(std::make_shared<StandInText>()); }
    ~ScopedStandInText() { eng::Label::setTextMeasurer(nullptr); }
    ScopedStandInText(const ScopedStandInText&) = delete;
    ScopedStandInText& operator=(const ScopedStandInText&) = delete;
};
