#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;

// The screenshot key: each press of K writes "Screenshot<num>.png" at three times the screen's size into
// the platform's screenshot folder and stores the next number under "Screenshot", so numbering carries on
// across runs. The name is built here from the number alone.
class CaptureScreen : public Behaviour {
    BC_COMPONENT(CaptureScreen, Behaviour)
  public:
    static constexpr int kScale = 3;

    int num = 1;  // the number of the next file

    void onCreate() override;
    void onUpdate() override;
    // What a press of K does.
    void Capture();

    static std::string fileName(int number);
    static void reflect(TypeRegistry& r);
};

}  // namespace bc
