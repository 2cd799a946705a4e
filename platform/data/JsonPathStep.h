#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/data/JsonFile.h"

namespace bc {

// One step down a JSON path while a file is checked: appends a key or an index, and puts the path back
// to its length on entry however the step returns, so every error names where it was found.
class JsonPathStep {
  public:
    explicit JsonPathStep(std::string& path) : path_(path), size_(path.size()) {}
    JsonPathStep(std::string& path, std::string_view key) : JsonPathStep(path) {
        JsonFile::appendKey(path, key);
    }
    JsonPathStep(std::string& path, std::size_t index) : JsonPathStep(path) {
        JsonFile::appendIndex(path, index);
    }
    ~JsonPathStep() { path_.resize(size_); }
    JsonPathStep(const JsonPathStep&) = delete;
    JsonPathStep& operator=(const JsonPathStep&) = delete;

  private:
    std::string& path_;
    std::size_t size_;
};

}  // namespace bc
