/*
 * Gives a world one current navigation mesh and runs path searches and agents on it. Each build
 * ends by passing its mesh, or null, to use(), which drops the path queue's old searches and
 * points the crowd at the new mesh. mesh_ owns nothing: a keyed mesh belongs to meshes_ and an
 * unkeyed one to uncached_, so neither may free it while it is in use. Once per frame the world's
 * hook answers the queued paths and then steps the crowd.
 */
#include "platform/navigation/NavigationService.h"

#include <spdlog/spdlog.h>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/WorkerPool.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

NavigationService::NavigationService(World& world, NavMeshBuildSettings settings)
    : world_(world), settings_(settings), alive_(std::make_shared<char>()) {
    world_.setService(this);
    // The hook holds only a weak pointer because the world may still call it after the service is
    // destroyed, so the expired check must come before anything that touches this.
    world_.addHook(FramePhase::AfterUpdate, [this, alive = std::weak_ptr<char>(alive_)](World& w) {
        if (alive.expired()) return;
        runQueuedPaths();
        crowd_.update(w.time().deltaTime());
    });
    // Agents enabled before the service existed join now.
    for (Component* c : world_.findComponents(NavMeshAgent::staticType())) {
        auto* agent = static_cast<NavMeshAgent*>(c);
        if (agent->isActiveAndEnabled()) crowd_.add(*agent);
    }
}

NavigationService::~NavigationService() {
    // Another service may have taken the slot since, and its registration must survive.
    if (world_.service<NavigationService>() == this) world_.setService<NavigationService>(nullptr);
}

void NavigationService::setCacheDir(std::filesystem::path dir) {
    disk_.setDir(std::move(dir));
}

bool NavigationService::build(std::string_view cacheKey) {
    return build(cacheKey, [this](NavMeshGeometry& g) { collectColliders(g); });
}

// Tries memory, then disk, then a fresh build, and a hit at either cache returns before source is
// called.
bool NavigationService::build(std::string_view cacheKey, const GeometrySource& source) {
    const bool cached = !cacheKey.empty();
    const NavMeshCache::Key key = NavMeshCache::keyOf(cacheKey, settings_);
    if (cached) {
        if (auto it = meshes_.find(key.name); it != meshes_.end()) {
            use(it->second.get());
            return true;
        }
        if (auto loaded = disk_.load(key)) {
            ++diskLoads_;
            // Moving the unique_ptr into the map leaves the mesh where it is, so this pointer
            // stays good.
            NavMesh* m = loaded.get();
            meshes_[key.name] = std::move(loaded);
            use(m);
            return true;
        }
    }
    scratch_.clear();
    source(scratch_);
    // A scene with nothing to stand on (a menu) has no mesh; neither has one whose build fails: the last
    // scene's mesh would walk its agents through this one's walls.
    if (scratch_.empty()) {
        lastError_ = "navigation mesh: the scene has no static colliders to walk on";
        spdlog::info("{}", lastError_);
        use(nullptr);
        return false;
    }
    std::string error;
    auto built = NavMesh::buildFromTriangles(scratch_, settings_, &error);
    ++builds_;
    if (!built) {
        lastError_ = std::move(error);
        spdlog::warn("{}", lastError_);
        use(nullptr);
        return false;
    }
    lastError_.clear();
    NavMesh* m = built.get();
    if (cached) {
        // The result is ignored because a failed write still leaves the mesh usable from memory
        // and costs only a rebuild in a later run.
        disk_.store(key, *built);
        meshes_[key.name] = std::move(built);
    } else {
        if (mesh_ == uncached_.get()) use(nullptr);  // the crowd lets go of the old mesh before it is freed
        uncached_ = std::move(built);
    }
    use(m);
    return true;
}

void NavigationService::use(NavMesh* mesh) {
    paths_.meshChanged();  // a rebuilt mesh may stand where the last one stood
    if (mesh == mesh_) return;
    mesh_ = mesh;
    crowd_.setMesh(mesh);
}

// Frees the kept meshes except the one in use, which mesh_ and the crowd still point at. The loop
// takes its next iterator from erase, since the erased one is no longer valid.
void NavigationService::clearMemoryCache() {
    for (auto it = meshes_.begin(); it != meshes_.end();)
        it = it->second.get() == mesh_ ? std::next(it) : meshes_.erase(it);
}

void NavigationService::collectColliders(NavMeshGeometry& out) const {
    for (Component* c : world_.findComponents(Collider::staticType())) {
        const auto& collider = static_cast<const Collider&>(*c);
        if (!collider.isActiveAndEnabled() || collider.isTrigger || collider.attachedRigidbody()) continue;
        // Masking with 31 keeps the shift inside 32 bits: layer 3 tests the bit of value 8, and 35
        // would wrap round to that same bit.
        if (!(layerMask_ & (1u << (collider.gameObject().layer() & 31)))) continue;
        collider.appendWorldTriangles(out.vertices, out.indices);
    }
}

bool NavigationService::findPath(const glm::vec3& from, const glm::vec3& to,
                                 std::vector<glm::vec3>& corners) {
    return mesh_ && mesh_->findPath(from, to, corners);
}

void NavigationService::queuePath(const Trackable& owner, PathListener& listener, const glm::vec3& from,
                                  const glm::vec3& to, std::uint32_t tag) {
    paths_.add(owner, listener, from, to, tag);
}

// The pool is looked up on each run, so it may be registered or removed between frames.
void NavigationService::runQueuedPaths() {
    paths_.run(mesh_, world_.service<WorkerPool>());
}

bool NavigationService::nearestPoint(const glm::vec3& p, glm::vec3& out, const glm::vec3& extents) {
    return mesh_ && mesh_->nearestPoint(p, out, extents);
}

bool NavigationService::raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit) {
    if (mesh_) return mesh_->raycast(from, to, hit);
    hit = NavMeshHit{from, glm::vec3(0.f), 0.f, true};
    return true;
}

bool NavigationService::isOnMesh(const glm::vec3& p, float verticalTolerance) {
    return mesh_ && mesh_->isOnMesh(p, verticalTolerance);
}

}  // namespace bc
