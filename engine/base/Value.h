#pragma once

#include <map>
#include <string>
#include <vector>

namespace tw {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

// A loosely typed value as property lists and TMX properties carry them. Conversions never
// fail: a string reads as a number by its leading digits (0 when none), a number as its text.
class Value {
public:
    enum class Type { Null, Bool, Int, Float, String, Vector, Map };

    Value() = default;
    Value(bool v) : type_(Type::Bool), bool_(v) {}
    Value(int v) : type_(Type::Int), int_(v) {}
    Value(float v) : type_(Type::Float), float_(v) {}
    Value(double v) : type_(Type::Float), float_(static_cast<float>(v)) {}
    Value(const char* v) : type_(Type::String), string_(v) {}
    Value(std::string v) : type_(Type::String), string_(std::move(v)) {}
    Value(ValueVector v);
    Value(ValueMap v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    std::string asString() const;
    // Empty containers when the value holds something else.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& other) const;

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    int int_ = 0;
    float float_ = 0.f;
    std::string string_;
    ValueVector* vector_ = nullptr;
    ValueMap* map_ = nullptr;
};

// Lookup helpers: the value under `key`, or a null Value.
const Value& valueForKey(const ValueMap& map, const std::string& key);

}  // namespace tw
