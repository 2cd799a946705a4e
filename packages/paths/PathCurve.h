#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace bc {

// A road through a list of points (closed or open): straight between them, each corner rounded by a curve,
// sampled once into short straight
// pieces with the distance along the curve at each sample. Followers walk it with a cursor, so a lookup
// costs a step or two from where the last one ended, never a search from the start.
class PathCurve {
  public:
    struct Pose {
        glm::vec3 position{0.f};
        glm::vec3 tangent{0.f, 0.f, 1.f};  // unit, along the direction of travel
        float turn = 0.f;                  // signed curvature about +Y, radians per metre (+: to the right)
        float turnAhead = 0.f;             // the sharpest heading change within the look-ahead, degrees
    };

    static constexpr int kSamplesPerCorner = 12;
    static constexpr float kLookAhead = 12.f;  // metres a follower looks ahead for a corner

    // Fewer than two points make an empty curve.
    void build(const std::vector<glm::vec3>& points, bool closed, float cornerRadius);
    bool empty() const { return samples_.size() < 2; }
    bool closed() const { return closed_; }
    float length() const { return length_; }
    const std::vector<glm::vec3>& samples() const { return samples_; }

    // The pose at `distance` along the curve (wrapped on a closed curve, clamped on an open one); `cursor`
    // is the sample index the caller keeps between calls.
    Pose at(float distance, std::size_t& cursor) const;
    // `distance` wrapped or clamped onto the curve.
    float normalise(float distance) const;

  private:
    void measure();
    std::size_t seek(float distance, std::size_t cursor) const;

    std::vector<glm::vec3> samples_;
    std::vector<float> along_;        // distance at each sample
    std::vector<glm::vec3> tangent_;  // direction of travel at each sample
    std::vector<float> turn_;         // curvature of the piece that starts at each sample
    std::vector<float> turnAhead_;    // heading change over the look-ahead from each sample, degrees
    float length_ = 0.f;
    bool closed_ = false;
};

}  // namespace bc
