// JsonWriter: builds one line of JSON text piece by piece, for the automation driver's
// replies (game state, scene tree, messages, sounds, settings).
//
// Call order: inside an object, key() then exactly one value or nested container, for each
// member; inside an array, values and containers directly. Separators (", " and ": ", the
// layout of every automation reply) are inserted as needed.
// Misuse (a value without a key in an object, a key in an array, an unbalanced end) is
// caught by an assert in debug builds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view name);

    void value(int v);
    void value(long v);
    void value(long long v);
    void value(unsigned v);
    void value(unsigned long v);
    void value(unsigned long long v);
    // Shortest text that reads back as the same float; integral values get ".0"
    // (469.0); NaN and infinities are written as null.
    void value(float v);
    // Shortest text that reads back as the same double; same rules as for float.
    void value(double v);
    void value(bool v);
    // Quoted, with ", \ and control characters escaped; other bytes (UTF-8) pass through.
    void value(std::string_view v);
    void value(const char* v) { value(std::string_view(v)); }
    void value(const std::string& v) { value(std::string_view(v)); }
    void value(std::nullptr_t);
    void nullValue() { value(nullptr); }

    // The text written so far (complete once every container has been ended).
    const std::string& str() const { return mText; }
    // True when no container is open.
    bool isComplete() const { return mStack.empty(); }

private:
    struct Level {
        bool isObject;
        bool isEmpty;
    };

    void beforeValue();
    void beginContainer(char open, bool isObject);
    void endContainer(char close, bool isObject);
    void writeRaw(std::string_view text);
    template <typename T> void writeInteger(T v);
    template <typename T> void writeReal(T v);

    std::string mText;
    std::vector<Level> mStack;
    bool mAfterKey = false;
};

} // namespace eng
