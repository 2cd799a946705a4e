#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/JsonValue.h"

namespace bc {

class JsonDocument;

// Receives nlohmann-json's parse events and builds a JsonDocument's tree: the children of each array or
// object are gathered on a stack, then copied into the document's memory in one piece. Internal.
class JsonBuilder {
  public:
    explicit JsonBuilder(JsonDocument& doc) : doc_(doc) {}

    bool null();
    bool boolean(bool v);
    bool number_integer(std::int64_t v);
    bool number_unsigned(std::uint64_t v);
    bool number_float(double v, const std::string&);
    bool string(std::string& v);
    template <class Binary>
    bool binary(Binary&) {
        error_ = "binary values are not JSON text";
        return false;
    }
    bool start_object(std::size_t);
    bool key(std::string& k);
    bool end_object();
    bool start_array(std::size_t);
    bool end_array();
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        error_ = e.what();
        return false;
    }

    const std::string& error() const { return error_; }

  private:
    struct Level {
        bool object = false;
        std::vector<JsonValue> values;
        std::vector<std::string_view> keys;
    };
    bool add(const JsonValue& v);
    std::string_view keep(std::string_view s);
    bool open(bool object);
    JsonValue close();

    JsonDocument& doc_;
    std::vector<Level> levels_;  // reused as the parse goes up and down
    std::size_t depth_ = 0;
    std::string error_;
};

}  // namespace bc
