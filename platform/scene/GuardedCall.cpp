#include "platform/scene/GuardedCall.h"

#include <exception>
#include <string>

#include <spdlog/spdlog.h>

#include "platform/runtime/Assert.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace bc::detail {

namespace {

std::string describe(const CallName& called) {
    return called.name.empty() ? std::string(called.what)
                               : fmt::format("{} \"{}\"", called.what, called.name);
}

std::string describe(const Component* on) {
    if (!on) return "a component it destroyed";
    const std::string_view object = on->attached() ? std::string_view(on->gameObject().name()) : "";
    return fmt::format("{} on \"{}\"", on->type().name, object);
}

// "<call> failed: <message>", the message being that of the exception now handled (none for one that is
// not a std::exception).
void logHandled(const std::string& call) {
    BC_ASSERT(std::current_exception(), "a failure is reported from within its catch block");
    try {
        throw;
    } catch (const std::exception& e) {
        spdlog::error("{} failed: {}", call, e.what());
    } catch (...) {
        spdlog::error("{} failed", call);
    }
}

}  // namespace

void reportFailure(const CallName& called, const Component* on) {
    logHandled(describe(called) + " of " + describe(on));
}

void reportFailure(const CallName& called) {
    logHandled(describe(called));
}

}  // namespace bc::detail
