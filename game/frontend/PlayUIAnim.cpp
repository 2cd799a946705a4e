/*
 * Flips the tween on its own object when "PlayAnim" is invoked by name, from onStart or from the
 * menu, so that string has to match the method's registered name.
 */
#include "game/frontend/PlayUIAnim.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UITween.h"

namespace bc {

void PlayUIAnim::reflect(TypeRegistry& r) {
    r.add<PlayUIAnim>()
        .field<&PlayUIAnim::delay>("delay")
        .field<&PlayUIAnim::isPlayOnStart>("isPlayOnStart")
        .op<&PlayUIAnim::PlayAnim>("PlayAnim");
}

void PlayUIAnim::onStart() {
    if (isPlayOnStart) invoke("PlayAnim", delay);
}

void PlayUIAnim::PlayAnim() {
    if (auto* tween = gameObject().getComponent<UITween>()) tween->Toggle();
}

}  // namespace bc
