/*
 * Places its object on a closed loop of corners from the game clock alone. setLoop stores the
 * distance at which each leg begins. positionAt turns seconds into a leg and a point on it, and
 * onLateUpdate applies that point.
 */
#include "bench/workloads/CityFightPlayer.h"

#include <cmath>

#include "platform/scene/Transform.h"

namespace bc {

void CityFightPlayer::setLoop(std::vector<glm::vec3> corners) {
    corners_ = std::move(corners);
    startsAt_.clear();
    length_ = 0.f;
    for (std::size_t i = 0; i < corners_.size(); ++i) {
        startsAt_.push_back(length_);
        length_ += glm::length(corners_[(i + 1) % corners_.size()] - corners_[i]);
    }
}

glm::vec3 CityFightPlayer::positionAt(double seconds) const {
    if (corners_.empty()) return transform().position();
    if (!(length_ > 0.f)) return corners_.front();
    // In double: a float clock would drift off the corners within minutes of play.
    const auto along = static_cast<float>(std::fmod(static_cast<double>(speed) * seconds, double(length_)));
    // With four 40 m legs at 3 m/s, 50 s gives 150 m: leg 3 starts at 120, so the result lies
    // three quarters along it.
    std::size_t leg = corners_.size() - 1;
    while (leg > 0 && startsAt_[leg] > along)
        --leg;
    const glm::vec3& a = corners_[leg];
    const glm::vec3& b = corners_[(leg + 1) % corners_.size()];
    const float legLength = glm::length(b - a);
    return legLength > 0.f ? a + (b - a) * ((along - startsAt_[leg]) / legLength) : a;
}

void CityFightPlayer::onLateUpdate() {
    transform().setPosition(positionAt(time().time()));
}

}  // namespace bc
