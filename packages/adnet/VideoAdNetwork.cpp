/*
 * Turns the video network's error and state values into fixed upper-case words. Each overload is a
 * switch with no default that returns a string literal, so the view stays valid for the whole run
 * and nothing is allocated. A value outside the enum, such as one cast from an int, falls past the
 * switch to "UNKNOWN".
 */
#include "packages/adnet/VideoAdNetwork.h"

namespace bc {

std::string_view VideoAdNetwork::name(InitError e) {
    switch (e) {
        case InitError::Internal: return "INTERNAL_ERROR";
        case InitError::InvalidArgument: return "INVALID_ARGUMENT";
        case InitError::AdBlockerDetected: return "AD_BLOCKER_DETECTED";
    }
    return "UNKNOWN";
}

std::string_view VideoAdNetwork::name(LoadError e) {
    switch (e) {
        case LoadError::Initialize: return "INITIALIZE_FAILED";
        case LoadError::Internal: return "INTERNAL_ERROR";
        case LoadError::InvalidArgument: return "INVALID_ARGUMENT";
        case LoadError::NoFill: return "NO_FILL";
        case LoadError::Timeout: return "TIMEOUT";
    }
    return "UNKNOWN";
}

std::string_view VideoAdNetwork::name(ShowError e) {
    switch (e) {
        case ShowError::NotInitialized: return "NOT_INITIALIZED";
        case ShowError::NotReady: return "NOT_READY";
        case ShowError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
        case ShowError::InvalidArgument: return "INVALID_ARGUMENT";
        case ShowError::NoConnection: return "NO_CONNECTION";
        case ShowError::AlreadyShowing: return "ALREADY_SHOWING";
        case ShowError::Internal: return "INTERNAL_ERROR";
    }
    return "UNKNOWN";
}

std::string_view VideoAdNetwork::name(CompletionState s) {
    switch (s) {
        case CompletionState::Skipped: return "SKIPPED";
        case CompletionState::Completed: return "COMPLETED";
        // A real state with the same word as the fallback below, so the text alone does not tell
        // the two apart.
        case CompletionState::Unknown: return "UNKNOWN";
    }
    return "UNKNOWN";
}

}  // namespace bc
