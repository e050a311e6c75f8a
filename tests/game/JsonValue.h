// JsonValue: a parsed reply of the headless driver (`state`, `messages`, `settings`, ...),
// so that the game tests read fields by name instead of searching the reply's text. Reads
// the plain JSON the driver writes: objects, arrays, strings, numbers, true, false, null.
// Used through GameTest::state() and by any test that reads a reply of its own.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class JsonValue {
public:
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    // Parses one JSON value (white space around it allowed). Malformed text, or anything
    // after the value, throws std::runtime_error naming the offset where reading stopped.
    static JsonValue parse(std::string_view text);

    Kind kind() const { return mKind; }
    bool isNull() const { return mKind == Kind::Null; }
    // The member `key` of an object; null when this is no object or has no such member,
    // so that a chain like state()["play"]["hook"]["state"] never throws.
    const JsonValue& operator[](std::string_view key) const;
    // Element `index` of an array; null when this is no array or the index is past its end.
    const JsonValue& operator[](std::size_t index) const;
    bool has(std::string_view key) const;
    // The same value: same kind, and equal numbers, strings, elements or members.
    bool operator==(const JsonValue& other) const;
    // A copy of this object without its member `key` (as is, when there is none).
    JsonValue without(std::string_view key) const;
    // The value written back as compact JSON, for a failure's message.
    std::string text() const;

    // Whether this is a string that reads exactly `text` (false for any other kind).
    bool operator==(std::string_view text) const {
        return mKind == Kind::String && mString == text;
    }
    // Elements of an array or members of an object; 0 for anything else.
    std::size_t size() const;

    // Each accessor throws std::runtime_error (which fails the test) when the value is of
    // another kind.
    bool boolean() const;
    double number() const;
    // The number, which must be whole.
    long long integer() const;
    const std::string& string() const;
    const std::vector<JsonValue>& items() const;
    const std::map<std::string, JsonValue, std::less<>>& members() const;

private:
    class Reader;

    void expectKind(Kind kind) const;

    Kind mKind = Kind::Null;
    bool mBoolean = false;
    double mNumber = 0.0;
    std::string mString;
    std::vector<JsonValue> mItems;
    std::map<std::string, JsonValue, std::less<>> mMembers;
};

// Lets a failed expectation print the value as JSON.
std::ostream& operator<<(std::ostream& out, const JsonValue& value);
