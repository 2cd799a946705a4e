#include "packages/paths/PathCurve.h"

#include <algorithm>
#include <cmath>

namespace bc {

namespace {

glm::vec3 bezier(const glm::vec3& a, const glm::vec3& corner, const glm::vec3& b, float t) {
    const float u = 1.f - t;
    return u * u * a + 2.f * u * t * corner + t * t * b;
}

// Heading about +Y of a flat direction, radians; +: turning right from +Z toward +X.
float heading(const glm::vec3& d) {
    return std::atan2(d.x, d.z);
}

float wrapAngle(float a) {
    constexpr float kPi = 3.14159265f;
    while (a > kPi)
        a -= 2.f * kPi;
    while (a < -kPi)
        a += 2.f * kPi;
    return a;
}

}  // namespace

void PathCurve::build(const std::vector<glm::vec3>& points, bool closed, float cornerRadius) {
    samples_.clear();
    closed_ = closed;
    const std::size_t n = points.size();
    if (n < 2) {
        measure();
        return;
    }
    // Straight between the waypoints, each corner cut by a curve that starts and ends up to
    // `cornerRadius` from it (never past half of either side), as a road turns.
    samples_.reserve(n * (kSamplesPerCorner + 1) + 1);
    auto corner = [&](std::size_t i) {
        const glm::vec3& p = points[i];
        const glm::vec3& prev = points[(i + n - 1) % n];
        const glm::vec3& next = points[(i + 1) % n];
        const float in = glm::distance(prev, p), out = glm::distance(p, next);
        if (in < 1e-4f || out < 1e-4f) {
            samples_.push_back(p);
            return;
        }
        const float cut = std::min({cornerRadius, 0.5f * in, 0.5f * out});
        const glm::vec3 from = p + (prev - p) * (cut / in), to = p + (next - p) * (cut / out);
        for (int k = 0; k <= kSamplesPerCorner; ++k)
            samples_.push_back(bezier(from, p, to, static_cast<float>(k) / kSamplesPerCorner));
    };
    if (!closed) samples_.push_back(points[0]);
    for (std::size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i)
        corner(i);
    samples_.push_back(closed ? samples_.front() : points[n - 1]);
    measure();
}

void PathCurve::measure() {
    const std::size_t n = samples_.size();
    along_.assign(n, 0.f);
    turn_.assign(n, 0.f);
    turnAhead_.assign(n, 0.f);
    tangent_.assign(n, glm::vec3(0.f, 0.f, 1.f));
    length_ = 0.f;
    if (n < 2) return;
    for (std::size_t i = 1; i < n; ++i)
        along_[i] = along_[i - 1] + glm::distance(samples_[i - 1], samples_[i]);
    length_ = along_.back();
    // Curvature from the change of heading between a piece and the next (the last piece of a closed curve
    // turns into the first).
    std::vector<float> headings(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i)
        headings[i] = heading(samples_[i + 1] - samples_[i]);
    // The direction at a sample halves the turn between the pieces on either side of it, so a follower
    // turns smoothly along a piece instead of at its ends.
    auto pieceDir = [&](std::size_t i) {
        const glm::vec3 d = samples_[i + 1] - samples_[i];
        const float l = glm::length(d);
        return l > 1e-5f ? d / l : glm::vec3(0.f);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const bool first = i == 0, last = i + 1 == n;
        glm::vec3 d(0.f);
        if (!last) d += pieceDir(i);
        if (!first) d += pieceDir(i - 1);
        if (closed_ && (first || last)) d = pieceDir(0) + pieceDir(n - 2);
        if (glm::length(d) > 1e-5f) tangent_[i] = glm::normalize(d);
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const bool last = i + 2 == n;
        if (last && !closed_) break;
        const float next = last ? headings[0] : headings[i + 1];
        const float piece = std::max(along_[i + 1] - along_[i], 1e-4f);
        turn_[i] = wrapAngle(next - headings[i]) / piece;
    }
    // Heading change over the look-ahead, as the absolute sum of the turns met.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        float sum = 0.f, gone = 0.f;
        for (std::size_t j = i; gone < kLookAhead; ++j) {
            if (j + 1 >= n) {
                if (!closed_) break;
                j = 0;
            }
            const float piece = along_[j + 1] - along_[j];
            sum += std::abs(turn_[j]) * piece;
            gone += piece;
            if (gone > length_) break;
        }
        turnAhead_[i] = glm::degrees(sum);
    }
}

float PathCurve::normalise(float distance) const {
    if (length_ <= 0.f) return 0.f;
    if (!closed_) return std::clamp(distance, 0.f, length_);
    distance = std::fmod(distance, length_);
    return distance < 0.f ? distance + length_ : distance;
}

std::size_t PathCurve::seek(float distance, std::size_t cursor) const {
    const std::size_t last = samples_.size() - 2;  // the last piece's start
    cursor = std::min(cursor, last);
    if (along_[cursor] > distance) cursor = 0;  // wrapped round
    while (cursor < last && along_[cursor + 1] <= distance)
        ++cursor;
    return cursor;
}

PathCurve::Pose PathCurve::at(float distance, std::size_t& cursor) const {
    Pose p;
    if (empty()) return p;
    distance = normalise(distance);
    cursor = seek(distance, cursor);
    const glm::vec3& a = samples_[cursor];
    const glm::vec3& b = samples_[cursor + 1];
    const float piece = along_[cursor + 1] - along_[cursor];
    const float t = piece > 0.f ? (distance - along_[cursor]) / piece : 0.f;
    p.position = a + (b - a) * t;
    const glm::vec3 dir = glm::mix(tangent_[cursor], tangent_[cursor + 1], t);
    if (glm::length(dir) > 1e-5f) p.tangent = glm::normalize(dir);
    p.turn = turn_[cursor];
    p.turnAhead = turnAhead_[cursor];
    return p;
}

}  // namespace bc
