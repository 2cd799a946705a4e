#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/JsonValue.h"
#include "platform/data/LoadError.h"

namespace bc {

// A parsed data file: the value tree and the memory it lives in, freed in one go. nlohmann-json reads the
// text (its positions make the error messages); the tree is ours because building and freeing its own
// was most of the cost of loading a large scene. The way in for every reader of our files (see JsonReader).
class JsonDocument {
  public:
    // Null on malformed text, with "malformed JSON at line L, column C: ..." in `errors`; null too, with
    // the JSON pointer, on nesting past kMaxDepth, a repeated key or a number beyond a float's range.
    static std::shared_ptr<const JsonDocument> parse(std::string_view text, const std::string& fileName,
                                                     std::vector<LoadError>& errors);

    // Arrays and objects within each other: more is refused, so that no reader's recursion can overflow.
    static constexpr std::size_t kMaxDepth = 128;

    const JsonValue& root() const { return root_; }

    // Memory for the tree, in blocks that never move.
    void* allocate(std::size_t bytes);

  private:
    friend class JsonBuilder;
    JsonValue root_;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace bc
