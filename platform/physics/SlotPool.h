#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace bc {

// Objects that never move once made (Bullet and the pairs point at them), made in blocks, so that those
// made one after another lie side by side in memory and a pass over a crowd's proxies reads on instead of
// hopping. Freed ones are handed out again first, the last freed first.
template <class T, std::size_t kBlock = 64>
class SlotPool {
  public:
    T& take() {
        if (!free_.empty()) {
            T* t = free_.back();
            free_.pop_back();
            return *t;
        }
        if (made_ == kBlock * blocks_.size()) blocks_.push_back(std::make_unique<T[]>(kBlock));
        T& t = blocks_.back()[made_ % kBlock];
        ++made_;
        return t;
    }
    void give(T& t) { free_.push_back(&t); }
    void clear() {
        blocks_.clear();
        free_.clear();
        made_ = 0;
    }

    // Made so far, free ones included.
    std::size_t made() const { return made_; }
    std::size_t freeCount() const { return free_.size(); }
    template <class F>
    void forEach(F&& f) {
        for (std::size_t i = 0; i < made_; ++i)
            f(blocks_[i / kBlock][i % kBlock]);
    }

  private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::vector<T*> free_;
    std::size_t made_ = 0;
};

}  // namespace bc
