#pragma once
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class GameObject;
class MainMenuController;
class TypeRegistry;
class UITween;

// The splash object of scene 0. On the first arrival it plays the disclaimer and the fades (12 s) and
// then activates the menu; back from a level it raises the menu's loading panel and hands over after
// 2 s. It deactivates itself at the hand-over, so it runs once per load of scene 0.
class loading : public Behaviour {
    BC_COMPONENT(loading, Behaviour)
  public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    Handle<GameObject> Mainmenu;
    Handle<UITween> fadePanel;
    Handle<GameObject> disclaimer;
    Handle<MainMenuController> MMC;

    void onCreate() override;
    Routine st();

    static void reflect(TypeRegistry& r);

  private:
    void toggleFade();
    void handOver();
};

}  // namespace bc
