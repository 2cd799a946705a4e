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
        // 406: a number too large even for a double, which the parser will not hold.
        if (e.id == 406) return refuse(kBeyondFloat, depth_);
        error_ = e.what();
        return false;
    }

    const std::string& error() const { return error_; }
    // A fault the text's grammar allows but our files do not (too deep, a repeated key, a number no float
    // holds), and the JSON pointer where it is; empty when the fault, if any, is the parser's.
    const std::string& fault() const { return fault_; }
    const std::string& faultPath() const { return faultPath_; }

  private:
    static constexpr const char* kBeyondFloat = "number beyond the range of a float (about 3.4e38)";
    struct Level {
        bool object = false;
        std::vector<JsonValue> values;
        std::vector<std::string_view> keys;
    };
    bool add(const JsonValue& v);
    std::string_view keep(std::string_view s);
    bool open(bool object);
    JsonValue close();
    bool refuse(std::string message, std::size_t levels);
    std::string pathOf(std::size_t levels) const;
    bool repeatedKey(const Level& l);

    JsonDocument& doc_;
    std::vector<Level> levels_;  // reused as the parse goes up and down
    std::size_t depth_ = 0;
    std::string error_;
    std::string fault_;
    std::string faultPath_;
    std::vector<std::string_view> sortedKeys_;  // scratch for large objects' repeated-key check
};

}  // namespace bc
