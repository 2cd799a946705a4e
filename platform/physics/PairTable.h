#pragma once
#include <cstdint>
#include <vector>

namespace bc {

// A small open-addressing map from a 64-bit pair key to an index, emptied in O(1): the contact tracker
// fills one each step (thousands of pairs) without sorting or allocating once it has grown.
class PairTable {
  public:
    static constexpr std::uint32_t kNone = ~0u;

    void clear();
    // The index already stored under `key`, or `index` after storing it there.
    std::uint32_t insert(std::uint64_t key, std::uint32_t index);
    std::uint32_t find(std::uint64_t key) const;

  private:
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t index = 0;
        std::uint32_t stamp = 0;  // a slot is taken when it carries the table's stamp
    };
    static std::size_t hash(std::uint64_t key);
    void grow();

    std::vector<Slot> slots_;
    std::uint32_t stamp_ = 1;
    std::size_t count_ = 0;
};

}  // namespace bc
