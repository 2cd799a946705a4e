#pragma once
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class Text;
class TypeRegistry;

// The hints on the loading panel: a new text every 3 s while the panel is up, in order or at random.
// The wait runs in real time when the game stands still, so a frozen game still rotates its hints.
class hintLoading : public Behaviour {
    BC_COMPONENT(hintLoading, Behaviour)
  public:
    static constexpr float kHintInterval = 3.f;

    std::vector<std::string> hints;
    Handle<Text> hint_text;
    int hintsIndex = 0;
    bool isLinear = true;

    // Started by name ("ShowHints"); starts itself again at its last step.
    Routine ShowHints();

    static void reflect(TypeRegistry& r);

  private:
    void chooseNext();
    void showChosen();

    std::minstd_rand rng_{24u};
};

}  // namespace bc
