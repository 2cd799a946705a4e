#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace bc {

// One value of a parsed data file: a compact, read-only tree whose strings and children live in their
// JsonDocument's memory. Object members keep the file's order. Read it with JsonReader.
class JsonValue {
  public:
    enum class Type : std::uint8_t { Null, Bool, Integer, Float, String, Array, Object };
    struct Member;

    JsonValue() : i_(0) {}

    Type type() const { return type_; }
    bool is_null() const { return type_ == Type::Null; }
    bool is_boolean() const { return type_ == Type::Bool; }
    bool is_number() const { return type_ == Type::Integer || type_ == Type::Float; }
    bool is_number_integer() const { return type_ == Type::Integer; }
    bool is_number_float() const { return type_ == Type::Float; }
    bool is_string() const { return type_ == Type::String; }
    bool is_array() const { return type_ == Type::Array; }
    bool is_object() const { return type_ == Type::Object; }

    bool boolean() const { return b_; }
    long long integer() const { return i_; }
    double number() const { return type_ == Type::Integer ? static_cast<double>(i_) : f_; }
    float number_float() const { return static_cast<float>(number()); }
    std::string_view string() const {
        return type_ == Type::String ? std::string_view(s_, size_) : std::string_view();
    }

    // Elements of an array, members of an object; 0 for anything else.
    std::size_t size() const { return type_ == Type::Array || type_ == Type::Object ? size_ : 0; }
    std::span<const JsonValue> elements() const;
    std::span<const Member> members() const;
    const JsonValue& operator[](std::size_t i) const { return items_[i]; }
    // The member of that name (the last one, should a file repeat it), or null.
    const JsonValue* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }

    // Compact JSON text.
    std::string dump() const;
    // The first `maxChars` characters of that text, "..." at the end when cut; a huge or deep value
    // costs no more than its start.
    std::string preview(std::size_t maxChars) const;

  private:
    friend class JsonBuilder;
    // Stops adding once `out` holds `limit` characters.
    void dumpTo(std::string& out, std::size_t limit) const;

    Type type_ = Type::Null;
    bool b_ = false;
    std::uint32_t size_ = 0;
    union {
        long long i_;
        double f_;
        const char* s_;
        const JsonValue* items_;
        const Member* members_;
    };
};

struct JsonValue::Member {
    std::string_view key;
    JsonValue value;
};

inline std::span<const JsonValue> JsonValue::elements() const {
    return type_ == Type::Array ? std::span<const JsonValue>(items_, size_) : std::span<const JsonValue>();
}
inline std::span<const JsonValue::Member> JsonValue::members() const {
    return type_ == Type::Object ? std::span<const Member>(members_, size_) : std::span<const Member>();
}

}  // namespace bc
