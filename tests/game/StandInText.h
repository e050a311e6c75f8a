// StandInText: labels measured as a fixed-pitch stand-in for the game's font (each character
// 0.4 of the text size wide, about the game font's average; lines 1.25 of it tall), so that
// layouts can be checked without any font installed. ScopedStandInText installs it for the
// life of the object. Used by the dialog and help screen layout tests.
#pragma once

#include "engine/Label.h"
#include "engine/RenderBackend.h"

#include <memory>
#include <string>

class StandInText : public eng::TextMeasurer {
public:
    eng::Size measure(const eng::TextStyle& style, const std::string& text) override {
        return {0.4f * style.fontSize * static_cast<float>(text.size()), 1.25f * style.fontSize};
    }
};

struct ScopedStandInText {
    ScopedStandInText() { eng::Label::setTextMeasurer(std::make_shared<StandInText>()); }
    ~ScopedStandInText() { eng::Label::setTextMeasurer(nullptr); }
};
