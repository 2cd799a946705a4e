#pragma once
#include <cstdint>

namespace bc {

// The clocks of one world. Game time is real time times the time scale; physics steps see the fixed step
// as their frame time.
class Time {
  public:
    static constexpr float kDefaultFixedStep = 0.02f;
    static constexpr float kDefaultMaxFrame = 0.1f;
    // The time scale is held to [0, kMaxTimeScale]: anything faster would only run storms of physics steps.
    static constexpr float kMaxTimeScale = 100.f;
    // At most this many physics steps in one frame; the physics time beyond them is dropped, so a frame
    // always ends (the game then runs slower than asked, as engines do).
    static constexpr int kMaxStepsPerFrame = 100;

    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return inPhysicsStep_ ? fixedStep_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedStep_; }
    double fixedTime() const { return fixedTime_; }
    float timeScale() const { return timeScale_; }
    float maximumDeltaTime() const { return maxFrame_; }
    std::int64_t frameCount() const { return frameCount_; }
    // Frames begun so far: during a frame it counts that frame, between frames it does not.
    std::int64_t framesBegun() const { return framesBegun_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

    // Negative and NaN scales stop time; scales above the maximum run at the maximum.
    void setTimeScale(float s) { timeScale_ = s > 0.f ? (s < kMaxTimeScale ? s : kMaxTimeScale) : 0.f; }

    // Holds on game time: a pause, a panel or a full-screen ad that keeps game time stopped until its own
    // release. Each reason is one bit; whoever sets game time back to running every frame (a scene's time
    // keeper) leaves it alone while any hold is set. A hold does not change the time scale by itself.
    void setHold(std::uint32_t reason, bool on) { holds_ = on ? (holds_ | reason) : (holds_ & ~reason); }
    bool held() const { return holds_ != 0; }
    bool heldFor(std::uint32_t reason) const { return (holds_ & reason) != 0; }
    void setFixedDeltaTime(float s) {
        if (s > 0.f) fixedStep_ = s;
    }
    void setMaximumDeltaTime(float s) {
        if (s > 0.f) maxFrame_ = s;
    }

    // The frame loop's side: start a frame of `realDt` seconds (already capped), step the physics clock.
    void beginFrame(float realDt) {
        ++framesBegun_;
        unscaledDeltaTime_ = realDt;
        deltaTime_ = realDt * timeScale_;
        unscaledTime_ += realDt;
        time_ += deltaTime_;
        accumulator_ += deltaTime_;
        stepsThisFrame_ = 0;
    }
    bool takePhysicsStep() {
        // A small tolerance keeps 0.02 steps from drifting a step late through float rounding.
        if (timeScale_ <= 0.f || accumulator_ + 1e-7 < fixedStep_) return false;
        if (stepsThisFrame_ >= kMaxStepsPerFrame) {
            accumulator_ = 0.0;
            ++droppedFrames_;
            return false;
        }
        ++stepsThisFrame_;
        accumulator_ -= fixedStep_;
        fixedTime_ += fixedStep_;
        return true;
    }
    void setInPhysicsStep(bool v) { inPhysicsStep_ = v; }
    void endFrame() { ++frameCount_; }
    // Frames so far whose physics time went past the steps a frame may take, and was dropped.
    std::int64_t framesWithDroppedSteps() const { return droppedFrames_; }

  private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double accumulator_ = 0.0;
    float deltaTime_ = 0.f;
    float unscaledDeltaTime_ = 0.f;
    float fixedStep_ = kDefaultFixedStep;
    float maxFrame_ = kDefaultMaxFrame;
    float timeScale_ = 1.f;
    std::uint32_t holds_ = 0;
    std::int64_t frameCount_ = 0;
    std::int64_t framesBegun_ = 0;
    std::int64_t droppedFrames_ = 0;
    int stepsThisFrame_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace bc
