/*
 * Records audio requests and turns recorded calls into JSON. Each override stores one AudioCall in
 * the bounded record mCalls and does nothing else. audioCallsToJson works apart from the recorder,
 * on a list and a dropped count passed in by its caller, so it can format any calls, including
 * ones a test builds by hand.
 */
#include "engine/RecordingAudio.h"

#include "engine/JsonEscape.h"

#include <array>
#include <charconv>
#include <string_view>

namespace eng {

namespace {

// The shortest text that reads back as the same float, always with a decimal point so JSON
// readers see a real number.
void appendVolume(std::string& out, float volume) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), volume);
    // to_chars writes no terminating zero, so the length comes from the end pointer it returns.
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    out += text;
    // 1.0f comes out as "1" and becomes "1.0", while 0.5 stays as it is. Text with an exponent,
    // such as 1e-05, is already a real number, and ".0" after it would be invalid JSON.
    if (text.find_first_of(".e") == std::string_view::npos) {
        out += ".0";
    }
}

// False for the calls the JSON leaves out.
bool appendCall(std::string& out, const AudioCall& call) {
    switch (call.kind) {
    case AudioCall::Kind::Play:
        out += "{\"play\": ";
        // pitch, pan and gain are in the record but are not written, so two plays that differ only
        // in those look the same in the JSON.
        appendJsonString(out, call.file);
        out += call.loop ? ", \"loop\": true" : ", \"loop\": false";
        out += ", \"id\": " + std::to_string(call.id) + "}";
        return true;
    case AudioCall::Kind::Stop:
        out += "{\"stop\": " + std::to_string(call.id) + "}";
        return true;
    case AudioCall::Kind::StopAll:
        out += "{\"stop_all\": true}";
        return true;
    case AudioCall::Kind::PauseAll:
        out += "{\"pause_all\": true}";
        return true;
    case AudioCall::Kind::ResumeAll:
        out += "{\"resume_all\": true}";
        return true;
    case AudioCall::Kind::EffectsVolume:
        out += "{\"effects_volume\": ";
        appendVolume(out, call.volume);
        out += "}";
        return true;
    // These kinds are named instead of falling to a default, so a compiler that checks switches
    // can point out a kind added later.
    case AudioCall::Kind::MusicVolume:
    case AudioCall::Kind::Preload:
        return false;
    }
    return false;
}

} // namespace

void RecordingAudio::onPreloadEffect(const std::string& file) {
    mCalls.push(AudioCall::preload(file));
}

void RecordingAudio::onPlayEffect(unsigned id, const std::string& file, bool loop, float pitch,
                                  float pan, float gain) {
    mCalls.push(AudioCall::play(file, loop, id, pitch, pan, gain));
}

void RecordingAudio::onStopEffect(unsigned id) {
    mCalls.push(AudioCall::stop(id));
}

void RecordingAudio::onStopAllEffects() {
    mCalls.push(AudioCall::of(AudioCall::Kind::StopAll));
}

void RecordingAudio::onPauseAllEffects() {
    mCalls.push(AudioCall::of(AudioCall::Kind::PauseAll));
}

void RecordingAudio::onResumeAllEffects() {
    mCalls.push(AudioCall::of(AudioCall::Kind::ResumeAll));
}

void RecordingAudio::onEffectsVolume(float volume) {
    mCalls.push(AudioCall::effectsVolume(volume));
}

void RecordingAudio::onBackgroundMusicVolume(float volume) {
    mCalls.push(AudioCall::musicVolume(volume));
}

std::string audioCallsToJson(const std::vector<AudioCall>& calls, std::size_t dropped) {
    std::string out = "[";
    if (dropped > 0) {
        out += "{\"dropped\": " + std::to_string(dropped) + "}";
    }
    for (const AudioCall& call : calls) {
        const std::size_t before = out.size();
        // The opening bracket is one character, so anything longer means an entry, a call or the
        // dropped count, is already there.
        if (before > 1) {
            out += ", ";
        }
        if (!appendCall(out, call)) {
            // Takes back the separator added for a call that wrote nothing. Preload, stop 7, music
            // volume gives [{"stop": 7}], with no comma left at either end.
            out.resize(before);
        }
    }
    out += "]";
    return out;
}

} // namespace eng
