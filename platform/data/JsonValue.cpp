/*
 * Looks up object members and writes values back as compact JSON text. One recursive writer serves
 * both the full dump and the short preview: it is given a length at which to stop adding, and the
 * preview trims whatever ran past it.
 */
#include "platform/data/JsonValue.h"

#include <charconv>
#include <cmath>

namespace bc {

const JsonValue* JsonValue::find(std::string_view key) const {
    if (type_ != Type::Object) return nullptr;
    // Searches from the back, so the last of several equal keys wins. The test comes before the
    // decrement takes effect in the body, which lets an unsigned index reach 0 without wrapping
    // into another turn.
    for (std::size_t i = size_; i-- > 0;)
        if (members_[i].key == key) return &members_[i].value;
    return nullptr;
}

namespace {

void quoteString(std::string& out, std::string_view s) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace

void JsonValue::dumpTo(std::string& out, std::size_t limit) const {
    if (out.size() >= limit) return;
    switch (type_) {
        case Type::Null:
            out += "null";
            break;
        case Type::Bool:
            out += b_ ? "true" : "false";
            break;
        case Type::Integer:
            out += std::to_string(i_);
            break;
        case Type::Float: {
            // Room enough for to_chars' shortest exact form: a double such as
            // -2.2250738585072014e-308 takes 24 characters.
            char buf[32];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f_);
            std::string_view s(buf, static_cast<std::size_t>(end - buf));
            out += s;
            // Written as a float so that 3.0 does not read as the integer 3.
            if (std::isfinite(f_) && s.find_first_of(".eE") == std::string_view::npos) out += ".0";
            break;
        }
        case Type::String:
            // Cut before quoting, so a very long string costs no more than the limit; the quotes
            // and escapes may still take the text past it.
            quoteString(out, string().substr(0, limit));
            break;
        case Type::Array:
            out += '[';
            for (std::size_t i = 0; i < size_ && out.size() < limit; ++i) {
                if (i) out += ',';
                items_[i].dumpTo(out, limit);
            }
            out += ']';
            break;
        case Type::Object:
            out += '{';
            for (std::size_t i = 0; i < size_ && out.size() < limit; ++i) {
                if (i) out += ',';
                quoteString(out, members_[i].key.substr(0, limit));
                out += ':';
                members_[i].value.dumpTo(out, limit);
            }
            out += '}';
            break;
    }
}

std::string JsonValue::dump() const {
    std::string out;
    dumpTo(out, std::string::npos);
    return out;
}

std::string JsonValue::preview(std::size_t maxChars) const {
    std::string out;
    // One character over the maximum is asked for, so that a cut text can be told from one that
    // just fits. For 48, writing stops at 49 or more, and 45 characters plus the dots make 48
    // again.
    dumpTo(out, maxChars + 1);
    if (out.size() > maxChars) {
        out.resize(maxChars > 3 ? maxChars - 3 : 0);
        out += "...";
    }
    return out;
}

}  // namespace bc
