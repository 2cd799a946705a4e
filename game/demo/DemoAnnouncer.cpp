/*
 * Logs a message over and over, with a running count that is also written to the preferences when
 * that store exists. onStart launches the routine, and each run waits, announces once and launches
 * the next under the same name, which is the name Quiet uses to stop it.
 */
#include "game/demo/DemoAnnouncer.h"

#include <spdlog/spdlog.h>

#include "platform/prefs/PreferencesStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/World.h"

namespace bc {

void DemoAnnouncer::reflect(TypeRegistry& r) {
    r.add<DemoAnnouncer>()
        .field<&DemoAnnouncer::message>("message")
        .field<&DemoAnnouncer::every>("every")
        .field<&DemoAnnouncer::count>("count")
        .op<&DemoAnnouncer::Announce>("Announce")
        .op<&DemoAnnouncer::Quiet>("Quiet")
        .op<&DemoAnnouncer::Retune>("Retune");
}

void DemoAnnouncer::onStart() {
    startRoutine("Announce", Announce());
}

Routine DemoAnnouncer::Announce() {
    // The wait takes `every` as it stands now, while the message is read after it. A Retune
    // halfway through a wait therefore changes the next text at once, but the new interval starts
    // with the following wait.
    co_await wait::seconds(every);
    ++count;
    spdlog::info("{} says \"{}\" ({} at {:.2f} s)", gameObject().name(), message, count, time().time());
    if (auto* prefs = world().service<PreferencesStore>()) prefs->setInt("DemoAnnouncements", count);
    startRoutine("Announce", Announce());
}

void DemoAnnouncer::Quiet() {
    stopRoutine("Announce");
    spdlog::info("{} falls quiet", gameObject().name());
}

void DemoAnnouncer::Retune(std::string text, float seconds) {
    message = std::move(text);
    every = seconds;
}

}  // namespace bc
