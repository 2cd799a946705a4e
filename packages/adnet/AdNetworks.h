#pragma once
#include <memory>

#include "packages/adnet/AdCallbackQueue.h"
#include "packages/adnet/AdSettings.h"
#include "platform/runtime/Handle.h"

namespace bc {

class AdPlugin;
class TestAdScreen;
class VideoAdNetwork;
class World;

// The two ad networks of one run, as a world service (`world.service<AdNetworks>()`): the primary network's
// plugin and the second, video-ad network, both test networks or both null ones by the settings. It owns
// the queue that hands their callbacks to the main thread, delivered at the start of every frame.
// Without the service the game talks to null networks (`plugin(world)`, `video(world)`). It must outlive
// the world it serves.
class AdNetworks {
  public:
    // The test networks' overlay, instantiated on first use and kept across scene loads.
    static constexpr const char* kTestScreenTemplate = "templates/adnet/TestAds.json";

    AdNetworks(World& world, AdSettings settings);
    ~AdNetworks();
    AdNetworks(const AdNetworks&) = delete;
    AdNetworks& operator=(const AdNetworks&) = delete;

    AdPlugin& plugin() { return *plugin_; }
    VideoAdNetwork& video() { return *video_; }
    AdCallbackQueue& queue() { return queue_; }
    World& world() { return world_; }
    const AdSettings& settings() const { return settings_; }
    // The test networks' behaviour; tests change it as they go.
    AdSettings::Test& test() { return settings_.test; }
    // The test networks' drawing; null with the null networks or when the template does not load.
    TestAdScreen* screen();
    // Posts a callback due `delay` seconds of real time from now.
    void post(double delay, const void* owner, std::function<void()> call);

    static AdPlugin& plugin(World& world);
    static VideoAdNetwork& video(World& world);

  private:
    World& world_;
    AdSettings settings_;
    AdCallbackQueue queue_;
    std::unique_ptr<AdPlugin> plugin_;
    std::unique_ptr<VideoAdNetwork> video_;
    Handle<TestAdScreen> screen_;
    bool screenTried_ = false;
    std::shared_ptr<AdNetworks*> alive_;  // what the frame hook checks
};

}  // namespace bc
