#pragma once

namespace bc {

// How a push reaches a body: as a force or an acceleration over the next physics step, or at once as an
// impulse or a change of velocity. Force and Impulse weigh the body's mass; the other two ignore it.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace bc
