/*
 * Picks the pair of ad networks by the settings, pumps their callbacks from a frame hook and
 * creates the test overlay on demand. A callback goes from post() into the queue with a due time
 * and runs in the first Input phase that reaches it. The static lookups find this object through
 * the world's service and fall back to null networks.
 */
#include "packages/adnet/AdNetworks.h"

#include <spdlog/spdlog.h>

#include "packages/adnet/NullAdPlugin.h"
#include "packages/adnet/NullVideoAdNetwork.h"
#include "packages/adnet/TestAdPlugin.h"
#include "packages/adnet/TestAdScreen.h"
#include "packages/adnet/TestVideoAdNetwork.h"
#include "platform/data/SceneLoader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

AdNetworks::AdNetworks(World& world, AdSettings settings)
    : world_(world), settings_(std::move(settings)), alive_(std::make_shared<AdNetworks*>(this)) {
    if (settings_.provider == AdSettings::Provider::Test) {
        plugin_ = std::make_unique<TestAdPlugin>(*this);
        video_ = std::make_unique<TestVideoAdNetwork>(*this);
        spdlog::info("ads: the test networks (banners, interstitials and rewarded videos drawn as test ads)");
    } else {
        plugin_ = std::make_unique<NullAdPlugin>();
        video_ = std::make_unique<NullVideoAdNetwork>();
    }
    // The hook stays in the world, so it holds only a weak reference: once this object is gone,
    // lock() gives null and the hook does nothing.
    std::weak_ptr<AdNetworks*> alive = alive_;
    world_.addHook(FramePhase::Input, [alive](World& w) {
        if (auto self = alive.lock()) (*self)->queue_.deliver(w.time().unscaledTime());
    });
    world_.setService(this);
}

// The world goes first (its components still reach the networks as they are destroyed); the hook is
// left behind, dead.
AdNetworks::~AdNetworks() = default;

void AdNetworks::post(double delay, const void* owner, std::function<void()> call) {
    // Due time is absolute: at 10.0 with a delay of 0.1, the callback runs in the first frame at
    // 10.1 or later.
    queue_.post(world_.time().unscaledTime() + delay, owner, std::move(call));
}

TestAdScreen* AdNetworks::screen() {
    // The handle is asked first, so the try flag matters only while there is no live overlay. An
    // overlay destroyed later is not made again.
    if (TestAdScreen* s = screen_.get()) return s;
    if (settings_.provider != AdSettings::Provider::Test || screenTried_) return nullptr;
    screenTried_ = true;  // one try: a template that does not load is reported once
    SceneLoader* loader = world_.service<SceneLoader>();
    std::vector<LoadError> errors;
    GameObject* tmpl = loader ? loader->loadTemplate(kTestScreenTemplate, &errors) : nullptr;
    if (!tmpl) {
        spdlog::error("ads: the test ad screen {} did not load:\n{}", kTestScreenTemplate, describe(errors));
        return nullptr;
    }
    GameObject& made = world_.instantiate(*tmpl);
    made.setName(tmpl->name());  // "TestAds", as tests and scenarios name it
    world_.keepAcrossLoads(made);
    screen_ = Handle<TestAdScreen>(made.getComponent<TestAdScreen>());
    return screen_.get();
}

AdPlugin& AdNetworks::plugin(World& world) {
    // One fallback object serves every world without the service, so its app-open flag is shared
    // between them.
    static NullAdPlugin none;
    AdNetworks* n = world.service<AdNetworks>();
    return n ? n->plugin() : none;
}

VideoAdNetwork& AdNetworks::video(World& world) {
    static NullVideoAdNetwork none;
    AdNetworks* n = world.service<AdNetworks>();
    return n ? n->video() : none;
}

}  // namespace bc
