/*
 * Finds keys by linear probing in an array whose size is a power of two, kept at most half full so
 * that a probe always ends at a free slot. Clearing just moves the stamp on, which frees all slots
 * together.
 */
#include "platform/physics/PairTable.h"

namespace bc {

void PairTable::clear() {
    count_ = 0;
    if (++stamp_ == 0) {  // after four billion steps the stamps start over
        for (Slot& s : slots_)
            s.stamp = 0;
        // Not 0, which marks slots that were not filled yet.
        stamp_ = 1;
    }
}

std::size_t PairTable::hash(std::uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    return static_cast<std::size_t>(key);
}

std::uint32_t PairTable::insert(std::uint64_t key, std::uint32_t index) {
    // With 256 slots the 129th entry makes the table grow; the first insert makes it allocate.
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.stamp != stamp_) {
            s = {key, index, stamp_};
            ++count_;
            return index;
        }
        if (s.key == key) return s.index;
    }
}

std::uint32_t PairTable::find(std::uint64_t key) const {
    if (slots_.empty()) return kNone;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.stamp != stamp_) return kNone;
        if (s.key == key) return s.index;
    }
}

void PairTable::grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 256 : old.size() * 2, Slot{});
    const std::uint32_t stamp = stamp_;
    // Fresh slots carry 0, so 1 leaves them all free for the entries carried over.
    stamp_ = 1;
    count_ = 0;
    for (const Slot& s : old)
        if (s.stamp == stamp) insert(s.key, s.index);
}

}  // namespace bc
