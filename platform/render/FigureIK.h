#pragma once
#include <glm/glm.hpp>

#include "platform/render/FigureRig.h"

namespace bc {

// Pulls a posed figure's limbs toward goals: a two-bone solver per limb. The shoulder or hip stays where the
// pose put it; the hand or foot goes to the goal (as near as the limb reaches), and the elbow or knee bends
// in the plane the pose already bent it in, so a knee stays a knee. Segment lengths never change.
class FigureIK {
  public:
    enum class Limb { LeftArm, RightArm, LeftLeg, RightLeg };

    // `goal` in figure space; `weight` 0 leaves the limb as posed, 1 puts its end on the goal.
    static void reach(FigureParts& parts, Limb limb, const glm::vec3& goal, float weight);
    // The limb's far end (hand or foot), in figure space.
    static glm::vec3 end(const FigureParts& parts, Limb limb);
};

}  // namespace bc
