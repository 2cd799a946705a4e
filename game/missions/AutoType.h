#pragma once
#include <string>

#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;

// Typewriter text on a UI label: each time it is enabled it empties the label and types `story` into it,
// one character every 0.03 s of real time, so a conversation types while the game stands still.
class AutoType : public Behaviour {
    BC_COMPONENT(AutoType, Behaviour)
  public:
    static constexpr float kLetterPause = 0.03f;

    std::string story;

    void onEnable() override;
    // Types the story as it is when the routine starts; a later change of `story` waits for a restart.
    Routine PlayText();

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
