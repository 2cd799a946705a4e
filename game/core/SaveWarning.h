#pragma once
#include <string>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class Text;
class TypeRegistry;

// The HUD's line for progress that is not reaching the save file: a full disk, a save file that cannot be
// written, or none that could be opened. It is told once per spell of trouble, for `showSeconds` of real
// time (paused or not); the store's pending writes are tried again every `retrySeconds`, and once they
// reach the file the trouble is over and a new one is told again.
class SaveWarning : public Behaviour {
    BC_COMPONENT(SaveWarning, Behaviour)
  public:
    static constexpr const char* kNotSaving =
        "Progress is not being saved: the disk is full or the save file cannot be written";
    static constexpr const char* kNotKept = "Progress will not be kept after you quit: no save file could be opened";

    Handle<Text> line;
    float showSeconds = 6.f;
    float retrySeconds = 5.f;

    void onStart() override;
    void onUpdate() override;

    static void reflect(TypeRegistry& r);

  private:
    void show(bool on);

    bool told_ = false;
    float shown_ = 0.f;
    float sinceRetry_ = 0.f;
};

}  // namespace bc
