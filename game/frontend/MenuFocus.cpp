/*
 * Turns key and gamepad presses into moves of a single index, focus_, over the button list, and
 * repaints the images each time it is set. Enabling puts it back to 0; onUpdate then moves it or
 * clicks the button it points to.
 */
#include "game/frontend/MenuFocus.h"

#include "game/frontend/SC_Manager.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace bc {

void MenuFocus::reflect(TypeRegistry& r) {
    r.add<MenuFocus>()
        .field<&MenuFocus::buttons>("buttons")
        .field<&MenuFocus::columns>("columns")
        .field<&MenuFocus::normalColor>("normalColor")
        .field<&MenuFocus::focusColor>("focusColor");
}

void MenuFocus::onEnable() {
    focus_ = 0;
    paint();
}

void MenuFocus::onUpdate() {
    const Input* input = world().service<Input>();
    // Resting under the exit and rate-us panels, whose own keys answer then.
    if (!input || buttons.empty() || world().time().timeScale() <= 0.f) return;
    if (const SC_Manager* overlays = SC_Manager::SC_Instance.get(); overlays && overlays->overlayShown()) return;
    // Zero or negative columns count as one, so up and down still move.
    const int across = columns > 0 ? columns : 1;
    auto down = [input](KeyCode key, KeyCode pad) { return input->getKeyDown(key) || input->getKeyDown(pad); };
    if (down(KeyCode::RightArrow, KeyCode::GamepadDpadRight)) moveBy(1);
    if (down(KeyCode::LeftArrow, KeyCode::GamepadDpadLeft)) moveBy(-1);
    if (down(KeyCode::DownArrow, KeyCode::GamepadDpadDown)) moveBy(across);
    if (down(KeyCode::UpArrow, KeyCode::GamepadDpadUp)) moveBy(-across);
    if (down(KeyCode::Return, KeyCode::GamepadSouth))
        if (Button* b = buttons[static_cast<std::size_t>(focus_)].get()) b->click();
}

void MenuFocus::moveBy(int step) {
    // With 5 buttons in 3 columns, down from 1 goes to 4, while down from 2 would give 5 and is
    // ignored. Right from 2 goes on to 3, in the next row. The range check keeps focus_ a valid
    // index for the click.
    const int next = focus_ + step;
    if (next < 0 || next >= static_cast<int>(buttons.size())) return;
    focus_ = next;
    paint();
}

void MenuFocus::paint() {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Button* b = buttons[i].get();
        if (auto* image = b ? b->gameObject().getComponent<Image>() : nullptr)
            image->color = static_cast<int>(i) == focus_ ? focusColor : normalColor;
    }
}

}  // namespace bc
