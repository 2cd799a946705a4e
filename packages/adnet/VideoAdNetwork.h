#pragma once
#include <string>
#include <string_view>

namespace bc {

// The second, video-ad network: placements are loaded by name and shown once loaded. Its listeners are
// called on the main thread, between frames.
class VideoAdNetwork {
  public:
    enum class InitError : int { Internal, InvalidArgument, AdBlockerDetected };
    enum class LoadError : int { Initialize, Internal, InvalidArgument, NoFill, Timeout };
    enum class ShowError : int { NotInitialized, NotReady, VideoPlayerError, InvalidArgument, NoConnection,
                                 AlreadyShowing, Internal };
    enum class CompletionState : int { Skipped, Completed, Unknown };

    struct InitListener {
        virtual ~InitListener() = default;
        virtual void onInitializationComplete() = 0;
        virtual void onInitializationFailed(InitError error, const std::string& message) = 0;
    };
    struct LoadListener {
        virtual ~LoadListener() = default;
        virtual void onAdLoaded(const std::string& placement) = 0;
        virtual void onAdFailedToLoad(const std::string& placement, LoadError error, const std::string& message) = 0;
    };
    struct ShowListener {
        virtual ~ShowListener() = default;
        virtual void onShowFailure(const std::string& placement, ShowError error, const std::string& message) = 0;
        virtual void onShowStart(const std::string& placement) = 0;
        virtual void onShowClick(const std::string& placement) = 0;
        virtual void onShowComplete(const std::string& placement, CompletionState state) = 0;
    };
    // A component that implements the three listeners.
    struct Listener : InitListener, LoadListener, ShowListener {};

    virtual ~VideoAdNetwork() = default;

    virtual bool isInitialized() const = 0;
    virtual void initialize(const std::string& gameId, bool testMode, InitListener* listener) = 0;
    // May throw when the request itself cannot be made.
    virtual void load(const std::string& placement, LoadListener* listener) = 0;
    virtual void show(const std::string& placement, ShowListener* listener) = 0;
    // Drops every callback still due to a listener that goes away.
    virtual void forget(const void* listener) = 0;

    static std::string_view name(InitError e);
    static std::string_view name(LoadError e);
    static std::string_view name(ShowError e);
    static std::string_view name(CompletionState s);
};

}  // namespace bc
