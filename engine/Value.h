// Value: one entry of a dictionary file or of the messages to the platform side. A small
// variant of nothing, an integer, a real, a string, a bool, a nested dictionary (ValueMap)
// or a list (ValueVector). Used by Plist, UserDefault and the game's saved-game code.
//
// The accessors never fail: each converts whatever is held the way a lenient text reader
// would, and anything that has no sensible number or text reads as 0, 0.0, false or "".
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class Value;

// std::map so that a written file lists its keys in a stable (sorted) order.
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

class Value {
public:
    enum class Type { None, Integer, Real, String, Boolean, Map, Vector };

    Value() = default;
    Value(int v) : mData(v) {}
    Value(float v) : mData(static_cast<double>(v)) {}
    Value(double v) : mData(v) {}
    Value(bool v) : mData(v) {}
    Value(const char* v) : mData(std::string(v)) {}
    Value(std::string v) : mData(std::move(v)) {}
    Value(ValueMap v);
    Value(ValueVector v);

    Type getType() const { return static_cast<Type>(mData.index()); }
    bool isNull() const { return getType() == Type::None; }

    // Integer as is; real truncated toward zero (clamped to the int range, NaN gives 0);
    // string like atoi (leading blanks, sign, digits; clamped; else 0); bool 0/1; else 0.
    int asInt() const;
    // Like asDouble, then rounded to single precision.
    float asFloat() const;
    // Real as is; integer widened; string like atof (leading number text, else 0); bool 0/1.
    double asDouble() const;
    // Integer in decimal; real with %.9g (enough to read back the same float); string as is;
    // bool "true"/"false"; nothing, map and list "".
    std::string asString() const;
    // Bool as is; numbers != 0; string "true" or a nonzero number; else false.
    bool asBool() const;
    // The nested dictionary or list; an empty one for any other type.
    const ValueMap& asValueMap() const;
    const ValueVector& asValueVector() const;

    bool operator==(const Value& other) const;

private:
    // Nested containers are shared and never modified after construction, so copies of a
    // Value stay independent while copying a parsed atlas stays cheap.
    std::variant<std::monostate, int, double, std::string, bool, std::shared_ptr<const ValueMap>,
                 std::shared_ptr<const ValueVector>>
        mData;
};

} // namespace eng
