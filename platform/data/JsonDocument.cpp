/*
 * Hands JSON text to nlohmann's event parser, with a JsonBuilder as receiver that fills the
 * document's tree. The tree's memory comes from a bump allocator over a list of blocks, which
 * frees nothing until the document goes. On failure, one load error is added and the half-built
 * document is dropped.
 */
#include "platform/data/JsonDocument.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/data/JsonBuilder.h"

namespace bc {

void* JsonDocument::allocate(std::size_t bytes) {
    constexpr std::size_t kAlign = alignof(JsonValue::Member);
    constexpr std::size_t kBlock = 64 * 1024;
    // Rounds the offset up to the alignment: with an alignment of 8, 13 becomes 16 and 16 stays.
    used_ = (used_ + kAlign - 1) & ~(kAlign - 1);
    if (blocks_.empty() || used_ + bytes > capacity_) {
        // A request larger than a block, say 100,000 bytes, gets one of exactly its size; what was
        // left of the previous block is abandoned.
        capacity_ = std::max(kBlock, bytes);
        // Left uninitialised: every byte handed out is written before it is read.
        blocks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[capacity_]));
        used_ = 0;
    }
    void* p = blocks_.back().get() + used_;
    used_ += bytes;
    return p;
}

std::shared_ptr<const JsonDocument> JsonDocument::parse(std::string_view text, const std::string& fileName,
                                                        std::vector<LoadError>& errors) {
    auto doc = std::make_shared<JsonDocument>();
    JsonBuilder builder(*doc);
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        errors.push_back({fileName, "", std::string("malformed JSON: ") + e.what()});
        return nullptr;
    }
    if (ok) return doc;
    if (!builder.fault().empty()) {
        errors.push_back({fileName, builder.faultPath(), builder.fault()});
        return nullptr;
    }
    // nlohmann says "[json.exception.parse_error.101] parse error at line 3, column 5: ..."; keep the
    // position and the reason, drop the library's prefix.
    const std::string& what = builder.error();
    const std::size_t at = what.find("at line");
    errors.push_back({fileName, "", "malformed JSON " + (at == std::string::npos ? what : what.substr(at))});
    return nullptr;
}

}  // namespace bc
