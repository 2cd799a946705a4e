/*
 * Holds a value on a named Input axis from press until release, keeping the hold as a token, where
 * 0 means none. Releasing a pressed button, disabling it and resetting it all go through
 * setNeutral, which clears the token.
 */
#include "platform/input/VirtualAxisButton.h"

#include "platform/input/Input.h"
#include "platform/scene/World.h"

namespace bc {

int VirtualAxisButton::resolve(Input& input) {
    // After axisName changes, the next call declares the new name and caches its id.
    if (axisId_ < 0 || resolvedName_ != axisName) {
        axisId_ = input.declareAxis(axisName);
        resolvedName_ = axisName;
    }
    return axisId_;
}

void VirtualAxisButton::onEnable() {
    if (Input* in = world().service<Input>()) resolve(*in);
}

void VirtualAxisButton::onDisable() {
    setNeutral();
}

void VirtualAxisButton::press() {
    if (pressed_ || !attached() || !isActiveAndEnabled()) return;
    Input* in = world().service<Input>();
    if (!in) return;
    token_ = in->holdVirtualAxis(resolve(*in), value);
    pressed_ = token_ != 0;
}

void VirtualAxisButton::release() {
    if (pressed_) setNeutral();
}

void VirtualAxisButton::setNeutral() {
    pressed_ = false;
    if (token_ == 0) return;
    if (attached())
        if (Input* in = world().service<Input>()) in->releaseVirtualAxis(token_);
    token_ = 0;
}

}  // namespace bc
