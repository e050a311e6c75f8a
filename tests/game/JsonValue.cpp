// Reads the driver's JSON by recursive descent; the replies are small, so a value simply
// holds every kind's field.
#include "JsonValue.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <stdexcept>

namespace {

// The names are indexed by the enum's numeric value, so they must stay in the order in which Kind
// declares its kinds; a new kind needs its name at the same position.
const char* kindName(JsonValue::Kind kind) {
    constexpr const char* kNames[] = {"null", "boolean", "number", "string", "array", "object"};
    return kNames[static_cast<int>(kind)];
}

// The lookups return references, so a miss needs an object that outlives the call. This one static
// null serves every miss, and a chained lookup on it just yields it again.
const JsonValue& nullValue() {
    static const JsonValue kNull;
    return kNull;
}

// Writes a code point as one to four bytes: the lead byte carries the length mark and the top
// bits, each following byte six more bits. 0xE9 takes the second branch and becomes C3 A9; 0x20AC
// takes the third and becomes E2 82 AC.
void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

// Walks the text once from left to right. Each reading method starts at mAt and leaves it just
// past what it consumed, so the methods can call one another without passing positions around.
class JsonValue::Reader {
public:
    explicit Reader(std::string_view text) : mText(text) {}

    JsonValue document() {
        JsonValue value = any();
        skipSpace();
        if (mAt != mText.size()) {
            fail("text after the value");
        }
        return value;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("JSON: " + what + " at offset " + std::to_string(mAt));
    }
    // Tests the bound before the character, so it may be called at the very end of the text.
    void skipSpace() {
        while (mAt < mText.size() &&
               std::string_view(" \t\r\n").find(mText[mAt]) != std::string_view::npos) {
            ++mAt;
        }
    }
    // Skips white space and returns the next character without consuming it. Since it throws at
    // the end of the text, a caller that gets a character back may advance mAt by one.
    char peek() {
        skipSpace();
        if (mAt == mText.size()) {
            fail("unexpected end");
        }
        return mText[mAt];
    }
    void expect(char c) {
        if (peek() != c) {
            fail(std::string("expected '") + c + "'");
        }
        ++mAt;
    }
    // Consumes the word only when the whole of it stands at mAt; on a mismatch nothing moves, so
    // the caller can try the next alternative.
    bool word(std::string_view w) {
        if (mText.substr(mAt, w.size()) != w) {
            return false;
        }
        mAt += w.size();
        return true;
    }

    // The first character picks the kind, and nested values come back here through readObject and
    // readArray. Whatever matches no other kind goes to number(), which therefore also reports
    // stray characters as "expected a value".
    JsonValue any() {
        JsonValue value;
        const char c = peek();
        if (c == '{') {
            value.mKind = Kind::Object;
            readObject(value);
        } else if (c == '[') {
            value.mKind = Kind::Array;
            readArray(value);
        } else if (c == '"') {
            value.mKind = Kind::String;
            value.mString = string();
        } else if (word("true")) {
            value.mKind = Kind::Boolean;
            value.mBoolean = true;
        } else if (word("false")) {
            // mBoolean already starts out false, so only the kind is set.
            value.mKind = Kind::Boolean;
        } else if (word("null")) {
            value.mKind = Kind::Null;
        } else {
            value.mKind = Kind::Number;
            value.mNumber = number();
        }
        return value;
    }
    void readObject(JsonValue& value) {
        expect('{');
        if (peek() == '}') {
            ++mAt;
            return;
        }
        // Each round starts by demanding a name, so a comma right before the closing brace is
        // refused: {"a": 1,} fails at the brace.
        for (;;) {
            if (peek() != '"') {
                fail("expected a member name");
            }
            std::string key = string();
            expect(':');
            // The member's value is read before emplace inserts anything; emplace keeps an
            // existing member and returns false, which turns a repeated name into an error.
            if (!value.mMembers.emplace(std::move(key), any()).second) {
                fail("a member named twice");
            }
            if (peek() == '}') {
                ++mAt;
                return;
            }
            expect(',');
        }
    }
    void readArray(JsonValue& value) {
        expect('[');
        if (peek() == ']') {
            ++mAt;
            return;
        }
        for (;;) {
            // After a comma another element must follow: in [1,] the bracket reaches number() and
            // fails.
            value.mItems.push_back(any());
            if (peek() == ']') {
                ++mAt;
                return;
            }
            expect(',');
        }
    }
    std::string string() {
        expect('"');
        std::string out;
        // Reads the characters directly rather than through peek(), which would drop the white
        // space inside the string.
        while (mAt < mText.size() && mText[mAt] != '"') {
            const char c = mText[mAt++];
            // Where char is signed, UTF-8 bytes from 0x80 up are negative; without the cast they
            // would count as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                fail("a control character in a string");
            }
            if (c != '\\') {
                out += c;
            } else {
                escape(out);
            }
        }
        if (mAt == mText.size()) {
            fail("an unterminated string");
        }
        ++mAt;
        return out;
    }
    void escape(std::string& out) {
        if (mAt == mText.size()) {
            fail("an unterminated escape");
        }
        const char c = mText[mAt++];
        // The two strings run in parallel: the letter at an index of kFrom stands for the
        // character at that index of kTo. For n, index 5 gives the line feed.
        constexpr std::string_view kFrom = "\"\\/bfnrt";
        constexpr std::string_view kTo = "\"\\/\b\f\n\r\t";
        if (const std::size_t at = kFrom.find(c); at != std::string_view::npos) {
            out += kTo[at];
            return;
        }
        if (c != 'u') {
            fail("an unknown escape");
        }
        unsigned code = hex4();
        // Code points above 0xFFFF arrive as two escapes, each half carrying ten bits. D83D then
        // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (code >= 0xD800 && code < 0xDC00 && word("\\u")) {
            code = 0x10000 + ((code - 0xD800) << 10) + (hex4() - 0xDC00);
        }
        appendUtf8(out, code);
    }
    unsigned hex4() {
        unsigned code = 0;
        const auto [end, error] = std::from_chars(
            mText.data() + mAt, mText.data() + std::min(mAt + 4, mText.size()), code, 16);
        // Exactly four hex digits must have been read; fewer, because of another character or the
        // end of the text, leave end short of the mark.
        if (error != std::errc() || end != mText.data() + mAt + 4) {
            fail("a bad \\u escape");
        }
        mAt += 4;
        return code;
    }
    double number() {
        double number = 0.0;
        const char* begin = mText.data() + mAt;
        const auto [end, error] = std::from_chars(begin, mText.data() + mText.size(), number);
        // A number too large for a double, such as 1e999, sets error and is refused too.
        if (error != std::errc() || end == begin) {
            fail("expected a value");
        }
        mAt += static_cast<std::size_t>(end - begin);
        return number;
    }

    // Only a view: the text must outlive the reader. Parsed values copy their strings out, so they
    // do not depend on it.
    std::string_view mText;
    std::size_t mAt = 0;
};

JsonValue JsonValue::parse(std::string_view text) {
    return Reader(text).document();
}

// The reference points into this value or to the shared null, so copy the result when this value
// is a temporary.
const JsonValue& JsonValue::operator[](std::string_view key) const {
    if (mKind != Kind::Object) {
        return nullValue();
    }
    const auto found = mMembers.find(key);
    return found == mMembers.end() ? nullValue() : found->second;
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
    return mKind == Kind::Array && index < mItems.size() ? mItems[index] : nullValue();
}

// Tells a member that is present but null from an absent one, which operator[] reports alike.
bool JsonValue::has(std::string_view key) const {
    return mKind == Kind::Object && mMembers.find(key) != mMembers.end();
}

std::size_t JsonValue::size() const {
    return mKind == Kind::Array ? mItems.size() : mKind == Kind::Object ? mMembers.size() : 0;
}

// An absent field reads as null, so asking it for its string reports "read a null as a string".
void JsonValue::expectKind(Kind kind) const {
    if (mKind != kind) {
        throw std::runtime_error(std::string("JSON: read a ") + kindName(mKind) + " as a " +
                                 kindName(kind) + "; check the reply's field first");
    }
}

bool JsonValue::boolean() const {
    expectKind(Kind::Boolean);
    return mBoolean;
}

double JsonValue::number() const {
    expectKind(Kind::Number);
    return mNumber;
}

long long JsonValue::integer() const {
    expectKind(Kind::Number);
    // 3.0 passes and gives 3; 2.5 throws.
    if (mNumber != std::trunc(mNumber)) {
        throw std::runtime_error("JSON: read " + std::to_string(mNumber) + " as a whole number");
    }
    return static_cast<long long>(mNumber);
}

const std::string& JsonValue::string() const {
    expectKind(Kind::String);
    return mString;
}

const std::vector<JsonValue>& JsonValue::items() const {
    expectKind(Kind::Array);
    return mItems;
}

const std::map<std::string, JsonValue, std::less<>>& JsonValue::members() const {
    expectKind(Kind::Object);
    return mMembers;
}

bool JsonValue::operator==(const JsonValue& other) const {
    if (mKind != other.mKind) {
        return false;
    }
    switch (mKind) {
    case Kind::Null:
        return true;
    case Kind::Boolean:
        return mBoolean == other.mBoolean;
    case Kind::Number:
        // Bit for bit, so that 0.0 and -0.0, which the driver writes differently, differ.
        return std::bit_cast<std::uint64_t>(mNumber) == std::bit_cast<std::uint64_t>(other.mNumber);
    case Kind::String:
        return mString == other.mString;
    case Kind::Array:
        // Elements compare in order through this same operator, so nested numbers are compared bit
        // for bit as well.
        return mItems == other.mItems;
    case Kind::Object:
        // The map is sorted by name, so the order in which members were written does not matter.
        return mMembers == other.mMembers;
    }
    return false;
}

JsonValue JsonValue::without(std::string_view key) const {
    JsonValue copy = *this;
    // For any other kind the member map is empty, and the copy comes back unchanged.
    if (const auto found = copy.mMembers.find(key); found != copy.mMembers.end()) {
        copy.mMembers.erase(found);
    }
    return copy;
}

std::string JsonValue::text() const {
    switch (mKind) {
    case Kind::Null:
        return "null";
    case Kind::Boolean:
        return mBoolean ? "true" : "false";
    case Kind::Number: {
        char digits[32];
        // Gives the shortest digits that read back as the same double. No terminating zero is
        // written, so the string is built up to written.ptr.
        const auto written = std::to_chars(digits, digits + sizeof digits, mNumber);
        return std::string(digits, written.ptr);
    }
    case Kind::String:
        return '"' + mString + '"';
    case Kind::Array: {
        std::string out = "[";
        for (const JsonValue& item : mItems) {
            // Only the opening bracket makes the length 1, so the first element gets no comma
            // before it.
            out += (out.size() > 1 ? ", " : "") + item.text();
        }
        return out + "]";
    }
    case Kind::Object: {
        std::string out = "{";
        for (const auto& [key, member] : mMembers) {
            out += (out.size() > 1 ? ", \"" : "\"") + key + "\": " + member.text();
        }
        return out + "}";
    }
    }
    return {};
}

std::ostream& operator<<(std::ostream& out, const JsonValue& value) {
    return out << value.text();
}
