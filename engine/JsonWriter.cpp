/*
 * Appends JSON to one growing string, while a stack of open containers decides which separator
 * comes next. Every scalar and every opening bracket goes through beforeValue(), which adds the
 * comma inside an array or uses up the pending key inside an object. key() adds the comma between
 * object members itself. Begin and end calls push and pop the stack, so they must nest like
 * brackets.
 */
#include "engine/JsonWriter.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>

namespace eng {

namespace {

void appendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default: {
            // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass the test
            // below 0x20. The cast keeps it out of the escape branch.
            auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20) {
                out += "\\u00";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
            } else {
                out += c;
            }
        }
        }
    }
    out += '"';
}

} // namespace

void JsonWriter::beforeValue() {
    if (mStack.empty()) {
        assert(mText.empty() && "JsonWriter holds one top-level value; use a new writer");
        return;
    }
    Level& level = mStack.back();
    if (level.isObject) {
        assert(mAfterKey && "JsonWriter: call key() before each value inside an object");
        // key() already wrote the comma for this member, so the value only spends the flag.
        mAfterKey = false;
        return;
    }
    // Writing 1 and then 2 into an array: the first finds isEmpty true and adds nothing, the
    // second finds it false and puts the comma before itself, giving [1, 2.
    if (!level.isEmpty) {
        mText += ", ";
    }
    level.isEmpty = false;
}

void JsonWriter::beginContainer(char open, bool isObject) {
    // Must run before the push: the comma or pending key belongs to the enclosing level, not to
    // the one being opened.
    beforeValue();
    mText += open;
    mStack.push_back({isObject, true});
}

void JsonWriter::endContainer(char close, bool isObject) {
    assert(!mStack.empty() && mStack.back().isObject == isObject &&
           "JsonWriter: endObject/endArray must match the innermost begin");
    assert(!mAfterKey && "JsonWriter: a key() is waiting for its value");
    // With asserts compiled out, an end that does not match leaves both the text and the stack as
    // they were.
    if (mStack.empty() || mStack.back().isObject != isObject) {
        return;
    }
    mStack.pop_back();
    mText += close;
}

void JsonWriter::beginObject() {
    beginContainer('{', true);
}
void JsonWriter::endObject() {
    endContainer('}', true);
}
void JsonWriter::beginArray() {
    beginContainer('[', false);
}
void JsonWriter::endArray() {
    endContainer(']', false);
}

void JsonWriter::key(std::string_view name) {
    assert(!mStack.empty() && mStack.back().isObject &&
           "JsonWriter: key() is only valid directly inside an object");
    assert(!mAfterKey && "JsonWriter: two keys in a row; write the first key's value");
    if (mStack.empty()) {
        return;
    }
    Level& level = mStack.back();
    if (!level.isEmpty) {
        mText += ", ";
    }
    level.isEmpty = false;
    appendEscaped(mText, name);
    mText += ": ";
    mAfterKey = true;
}

void JsonWriter::writeRaw(std::string_view text) {
    beforeValue();
    mText += text;
}

template <typename T> void JsonWriter::writeInteger(T v) {
    // A 64-bit integer needs at most 20 characters, as in -9223372036854775808, so the conversion
    // fits.
    std::array<char, 24> buffer{};
    std::to_chars_result written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    writeRaw(
        std::string_view(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data())));
}

template <typename T> void JsonWriter::writeReal(T v) {
    // JSON has no number for these. Going through value() still uses up the pending key or writes
    // the array comma.
    if (!std::isfinite(v)) {
        value(nullptr);
        return;
    }
    std::array<char, 40> buffer{};
    std::to_chars_result written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    std::string text(buffer.data(), written.ptr);
    // Keep reals recognisable as reals to a reader: 469 would parse back as an integer.
    if (text.find_first_of(".e") == std::string::npos) {
        // An exponent also marks a real, so 1e+20 stays as it is.
        text += ".0";
    }
    writeRaw(text);
}

void JsonWriter::value(int v) {
    writeInteger(v);
}
void JsonWriter::value(long v) {
    writeInteger(v);
}
void JsonWriter::value(long long v) {
    writeInteger(v);
}
void JsonWriter::value(unsigned v) {
    writeInteger(v);
}
void JsonWriter::value(unsigned long v) {
    writeInteger(v);
}
void JsonWriter::value(unsigned long long v) {
    writeInteger(v);
}
void JsonWriter::value(float v) {
    writeReal(v);
}
void JsonWriter::value(double v) {
    writeReal(v);
}
void JsonWriter::value(bool v) {
    writeRaw(v ? "true" : "false");
}

void JsonWriter::value(std::string_view v) {
    beforeValue();
    appendEscaped(mText, v);
}

void JsonWriter::value(std::nullptr_t) {
    writeRaw("null");
}

} // namespace eng
