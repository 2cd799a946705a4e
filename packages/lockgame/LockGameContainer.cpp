/*
 * Frames a lock game on the screen, from opening it to announcing its result. Begin switches the
 * game's object on, and Success or Failure both go through finish, which acts on the first call
 * only. After that decided_ stays set, so Begin no longer opens anything either.
 */
#include "packages/lockgame/LockGameContainer.h"

#include <optional>
#include <string>

#include "packages/lockgame/LockMiniGame.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace bc {

namespace {

// Returns a message for a setup that could not play through, or nullopt when a game object is set
// and a mini-game is found in it.
std::optional<std::string> hasGame(const Component& c) {
    const auto& container = static_cast<const LockGameContainer&>(c);
    const GameObject* g = container.game.get();
    if (!g) return std::string("game is not set: Begin opens nothing");
    if (!g->getComponentInChildren<LockMiniGame>(true))
        return std::string("game has no lock mini-game: nothing reports an outcome");
    return std::nullopt;
}

}  // namespace

void LockGameContainer::reflect(TypeRegistry& r) {
    using C = LockGameContainer;
    r.add<C>()
        .field<&C::hudObjects>("hudObjects")
        .field<&C::game>("game")
        .field<&C::successPanel>("successPanel")
        .field<&C::failurePanel>("failurePanel")
        .field<&C::onBegin>("onBegin")
        .field<&C::onSuccess>("onSuccess")
        .field<&C::onFailure>("onFailure")
        .op<&C::Begin>("Begin")
        .op<&C::Success>("Success")
        .op<&C::Failure>("Failure")
        .sceneCheck(hasGame);
}

void LockGameContainer::Begin() {
    // Only an outcome blocks this: a second Begin before one fires onBegin again.
    if (decided_) return;
    for (const auto& o : hudObjects)
        if (GameObject* hud = o.get()) hud->setActive(false);
    if (GameObject* g = game.get()) g->setActive(true);
    onBegin.invoke();
}

void LockGameContainer::Success() {
    finish(successPanel.get(), onSuccess);
}

void LockGameContainer::Failure() {
    finish(failurePanel.get(), onFailure);
}

void LockGameContainer::finish(GameObject* panel, const EventList& events) {
    if (decided_) return;
    // Set before the events run, so a handler that calls Success or Failure again stops at the
    // check above.
    decided_ = true;
    for (const auto& o : hudObjects)
        if (GameObject* hud = o.get()) hud->setActive(true);
    if (panel) panel->setActive(true);
    events.invoke();
}

}  // namespace bc
