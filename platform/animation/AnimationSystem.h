#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace bc {

class Animator;
class LegacyAnimation;
class World;

// The animation phase: once per frame it advances every live animator (in the order they were enabled)
// and every legacy clip player by the frame's game time. Animators and clip players join while enabled on
// an active object; one that joins during a pass is first advanced in the next. A service: made with the
// world, it plugs itself into FramePhase::Animation and picks up the animators already live.
class AnimationSystem {
  public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // One pass of `deltaTime` game seconds; the frame hook calls it with the frame's game time.
    void advance(float deltaTime);

    void add(Animator& a);
    void remove(Animator& a);
    void add(LegacyAnimation& a);
    void remove(LegacyAnimation& a);
    std::size_t animatorCount() const { return animatorsLive_; }
    std::size_t legacyCount() const { return legacyLive_; }

  private:
    template <class T>
    void join(std::vector<T*>& list, std::size_t& live, T& item);
    template <class T>
    void leave(std::vector<T*>& list, std::size_t& live, T& item);
    template <class T>
    void compact(std::vector<T*>& list);

    World& world_;
    std::shared_ptr<AnimationSystem*> self_;  // the frame hook's way back; cleared when we go
    std::vector<Animator*> animators_;
    std::vector<LegacyAnimation*> legacy_;
    std::size_t animatorsLive_ = 0;
    std::size_t legacyLive_ = 0;
    bool holes_ = false;
};

}  // namespace bc
