/*
 * Implements a tagged value: type_ says which field counts, with scalars stored inline and
 * containers on the heap. Each container belongs to exactly one Value, so copying duplicates it
 * and moving hands it over. Conversions that do not fit the type fall back to false, zero or an
 * empty result, and lookups of absent keys yield a shared null value.
 */
#include "engine/base/Value.h"

#include <cstdio>
#include <cstdlib>

namespace tw {

namespace {
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const Value kNullValue;
// Handed out by the non-const container getters when the type does not match, so callers still get
// something writable. Each such call empties it again, so nothing written there is kept, and
// references from earlier calls see the same object.
ValueVector gScratchVector;
ValueMap gScratchMap;
}  // namespace

Value::Value(ValueVector v) : type_(Type::Vector), vector_(new ValueVector(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::Map), map_(new ValueMap(std::move(v))) {}

// Nested containers are copied recursively, so later changes to the copy do not reach the
// original.
Value::Value(const Value& o)
    : type_(o.type_),
      bool_(o.bool_),
      int_(o.int_),
      float_(o.float_),
      string_(o.string_),
      vector_(o.vector_ ? new ValueVector(*o.vector_) : nullptr),
      map_(o.map_ ? new ValueMap(*o.map_) : nullptr) {}

Value::Value(Value&& o) noexcept
    : type_(o.type_),
      bool_(o.bool_),
      int_(o.int_),
      float_(o.float_),
      string_(std::move(o.string_)),
      vector_(o.vector_),
      map_(o.map_) {
    // Leaves a single owner; otherwise both destructors would delete the same container. The
    // source ends up as Null.
    o.vector_ = nullptr;
    o.map_ = nullptr;
    o.type_ = Type::Null;
}

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // Copying before the old contents are freed allows assigning an element of this value's
        // own vector, and leaves this value unchanged if the copy throws.
        Value copy(o);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& o) noexcept {
    // Without this check, self-assignment would delete the containers and then take over the
    // dangling pointers.
    if (this != &o) {
        delete vector_;
        delete map_;
        type_ = o.type_;
        bool_ = o.bool_;
        int_ = o.int_;
        float_ = o.float_;
        string_ = std::move(o.string_);
        vector_ = o.vector_;
        map_ = o.map_;
        o.vector_ = nullptr;
        o.map_ = nullptr;
        o.type_ = Type::Null;
    }
    return *this;
}

Value::~Value() {
    delete vector_;
    delete map_;
}

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool:
            return bool_;
        case Type::Int:
            return int_ != 0;
        case Type::Float:
            return float_ != 0.f;
        case Type::String:
            // The comparison is exact, so "False" and "0.0" both read as true.
            return !(string_.empty() || string_ == "0" || string_ == "false");
        default:
            return false;
    }
}

int Value::asInt() const {
    switch (type_) {
        case Type::Bool:
            return bool_ ? 1 : 0;
        case Type::Int:
            return int_;
        case Type::Float:
            // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
            return static_cast<int>(float_);
        case Type::String:
            // Parsing stops at the first character that does not fit: "12px" gives 12, "abc" gives
            // 0.
            return static_cast<int>(std::strtol(string_.c_str(), nullptr, 10));
        default:
            return 0;
    }
}

float Value::asFloat() const {
    switch (type_) {
        case Type::Bool:
            return bool_ ? 1.f : 0.f;
        case Type::Int:
            return static_cast<float>(int_);
        case Type::Float:
            return float_;
        case Type::String:
            return std::strtof(string_.c_str(), nullptr);
        default:
            return 0.f;
    }
}

std::string Value::asString() const {
    char buffer[64];
    switch (type_) {
        case Type::Bool:
            return bool_ ? "true" : "false";
        case Type::Int:
            return std::to_string(int_);
        case Type::Float:
            // %g keeps six significant digits, so 0.5 prints as "0.5" but 1234567 as
            // "1.23457e+06".
            std::snprintf(buffer, sizeof buffer, "%g", float_);
            return buffer;
        case Type::String:
            return string_;
        default:
            // Null, vectors and maps have no text form and read as an empty string.
            return {};
    }
}

const ValueVector& Value::asValueVector() const { return vector_ ? *vector_ : kEmptyVector; }
const ValueMap& Value::asValueMap() const { return map_ ? *map_ : kEmptyMap; }
ValueVector& Value::asValueVector() {
    if (vector_) return *vector_;
    gScratchVector.clear();
    return gScratchVector;
}
ValueMap& Value::asValueMap() {
    if (map_) return *map_;
    gScratchMap.clear();
    return gScratchMap;
}

bool Value::operator==(const Value& o) const {
    // No conversion takes place, so Int 1 and Float 1.0 are unequal.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Null:
            return true;
        case Type::Bool:
            return bool_ == o.bool_;
        case Type::Int:
            return int_ == o.int_;
        case Type::Float:
            return float_ == o.float_;
        case Type::String:
            return string_ == o.string_;
        case Type::Vector:
            // The pointer needs no null check: constructors set it together with the type, and a
            // move resets both. Elements are compared recursively.
            return *vector_ == *o.vector_;
        case Type::Map:
            return *map_ == *o.map_;
    }
    return false;
}

const Value& valueForKey(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    // The reference points into the map or at the shared null value, so it must not outlive the
    // map entry.
    return it == map.end() ? kNullValue : it->second;
}

}  // namespace tw
