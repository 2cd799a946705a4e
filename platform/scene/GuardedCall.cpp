/*
 * Turns an exception caught by a guarded call into one error line in the log. The component
 * overload first has describe name the call, the component type and its object; both overloads
 * then go through logHandled, which works on the exception being handled.
 */
#include "platform/scene/GuardedCall.h"

#include <exception>
#include <string>

#include <spdlog/spdlog.h>

#include "platform/runtime/Assert.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace bc::detail {

namespace {

std::string describe(const char* what, std::string_view name, const Component* on) {
    const std::string call = name.empty() ? std::string(what) : fmt::format("{} \"{}\"", what, name);
    if (!on) return call + " of a component it destroyed";
    const std::string_view object = on->attached() ? std::string_view(on->gameObject().name()) : "";
    return fmt::format("{} of {} on \"{}\"", call, on->type().name, object);
}

// "<call> failed: <message>", the message being that of the exception now handled (none for one that is
// not a std::exception).
void logHandled(std::string_view call) {
    BC_ASSERT(std::current_exception(), "a failure is reported from within its catch block");
    try {
        // Rethrowing lets the handlers below sort the current exception by type; both end it here,
        // so it does not reach the dispatcher.
        throw;
    } catch (const std::exception& e) {
        spdlog::error("{} failed: {}", call, e.what());
    } catch (...) {
        spdlog::error("{} failed", call);
    }
}

}  // namespace

void reportFailure(const char* what, std::string_view name, const Component* on) {
    logHandled(describe(what, name, on));
}

void reportFailure(const char* what) {
    logHandled(what);
}

}  // namespace bc::detail
