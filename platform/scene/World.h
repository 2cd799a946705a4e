#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Time.h"
#include "platform/scene/DispatchList.h"
#include "platform/scene/FrameProfile.h"
#include "platform/scene/GameObject.h"

namespace bc {

class ReferenceMap;

// What a world needs from the project: tag and layer names and the fixed step.
struct WorldSettings {
    std::vector<std::string> tags;         // "Untagged" is always tag 0; more are added after it
    std::array<std::string, 32> layers{};  // empty names are unused layers; 0 is "Default"
    float fixedStep = Time::kDefaultFixedStep;
};

// The phases outside the behaviours' own callbacks, where the services plug in.
enum class FramePhase : std::uint8_t {
    Input,        // before anything else
    Physics,      // once per physics step, after the behaviours' step calls: simulate, then report contacts
    AfterUpdate,  // after the per-frame calls (agents move here)
    Animation,    // after routines
    Render,       // after the late per-frame calls; skipped headless by not plugging anything in
    EndOfFrame,   // after pending destructions (a pending scene load runs here)
    Count
};

// Every scene object of one running game, the frame that drives them, and their clocks. No globals: tests
// make as many worlds as they like.
class World {
  public:
    explicit World(WorldSettings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }

    // ---- tags and layers (names looked up once; keep the numbers) ----
    int tagId(std::string_view tag) const;  // -1 when the project has no such tag
    const std::string& tagName(std::uint16_t id) const { return tags_[id]; }
    int layerId(std::string_view layer) const;  // -1 when unknown
    const std::string& layerName(int id) const { return settings_.layers[static_cast<std::size_t>(id & 31)]; }
    const WorldSettings& settings() const { return settings_; }

    // ---- objects ----
    GameObject& createObject(std::string name = "GameObject", Transform* parent = nullptr);
    // A copy of any object or template, with its whole hierarchy; references inside the copy point into the
    // copy, references outside stay. The copy's root is named as the original + "(Clone)".
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
    // Removal happens at the end of the frame (or after `delay` game seconds, then at that frame's end).
    void destroy(GameObject& object, float delay = 0.f);
    void destroy(Component& component, float delay = 0.f);
    // Removal now; for tools and tests, and for the scene unload.
    void destroyImmediate(GameObject& object);
    void destroyImmediate(Component& component);
    void keepAcrossLoads(GameObject& object);

    // Active objects only; a path ("Canvas/Panel") starts at any object of the first name.
    GameObject* find(std::string_view nameOrPath) const;
    // The same, inactive objects included (tools and tests).
    GameObject* findIncludingInactive(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    Component* findComponent(const ComponentType& type, bool includeInactive = false) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        return static_cast<T*>(findComponent(T::staticType(), includeInactive));
    }
    std::vector<Component*> findComponents(const ComponentType& type, bool includeInactive = false) const;
    // Every live object, in creation order (templates excluded).
    const std::vector<GameObject*>& objects() const { return order_; }
    std::size_t objectCount() const { return order_.size(); }

    // ---- building (scene loads, copies) ----
    // Objects made between beginBuild and endBuild wait to be activated until endBuild, so that every one
    // of them exists (and can be found) before the first is created and enabled.
    void beginBuild();
    void endBuild();
    // A template kept for copying: never active, never found, never dispatched.
    GameObject& createTemplate(std::string name);
    void destroyTemplate(GameObject& t);
    // Destroys every object not kept across loads, now (a scene load at the end of a frame).
    void unloadScene();

    // ---- services (preferences, device, scene loader, ...) the app plugs in; not owned ----
    template <class T>
    void setService(T* service) {
        const std::size_t id = serviceId<T>();
        if (services_.size() <= id) services_.resize(id + 1, nullptr);
        services_[id] = service;
    }
    template <class T>
    T* service() const {
        const std::size_t id = serviceId<T>();
        return id < services_.size() ? static_cast<T*>(services_[id]) : nullptr;
    }

    // ---- the frame ----
    void frame(float realDeltaTime);
    // Steps the frame loop by hand at a fixed frame time: repeatable runs for tests and tools.
    void advance(double seconds, float frameTime = 1.f / 60.f);
    using Hook = std::function<void(World&)>;
    void addHook(FramePhase phase, Hook hook);
    // Runs once at the end of the current frame, after destructions (scene loads).
    void atEndOfFrame(std::function<void(World&)> fn);
    // Time each section of the frame (the inspector's cost split); off by default.
    void setProfiling(bool on) { profiling_ = on; }
    bool profiling() const { return profiling_; }
    const FrameProfile& profile() const { return profile_; }
    std::size_t dispatchCount(Callback c) const;

    // ---- for GameObject and Behaviour ----
    void setActive(GameObject& o, bool active);
    void setEnabled(Behaviour& b, bool on);
    void attach(GameObject& o, std::unique_ptr<Component> c);
    void reparented(GameObject& o);
    void renamed(GameObject& o, const std::string& oldName);
    void retagged(GameObject& o, std::uint16_t oldTag);

  private:
    static std::size_t nextServiceId() {
        static std::size_t next = 0;
        return next++;
    }
    template <class T>
    static std::size_t serviceId() {
        static const std::size_t id = nextServiceId();
        return id;
    }

    GameObject* lookup(std::string_view nameOrPath, bool includeInactive) const;
    void refresh(GameObject& o, bool parentActive);
    void activateComponent(GameObject& o, Component& c);
    void enableBehaviour(Behaviour& b);
    void disableBehaviour(Behaviour& b);
    void joinLists(Behaviour& b);
    void leaveLists(Behaviour& b);
    void runStarts();
    void endOfFrame();
    void teardown(GameObject& o, std::vector<GameObject*>& doomed);
    void removeComponentNow(GameObject& o, Component& c);
    void eraseObjects(const std::vector<GameObject*>& doomed);
    GameObject& makeObject(std::string name, Transform* parent, bool asTemplate);
    void index(GameObject& o);
    void unindex(GameObject& o);
    void unname(GameObject& o);
    GameObject& copyObject(const GameObject& src, Transform* parent, ReferenceMap& map,
                           std::vector<GameObject*>& copies);
    GameObject& copyHierarchy(const GameObject& original, Transform* parent, const glm::vec3* position,
                              const glm::quat* rotation);
    template <class F>
    void dispatch(DispatchList& list, const char* what, F&& call);

    WorldSettings settings_;
    std::vector<std::string> tags_;
    std::unordered_map<std::string, std::uint16_t> tagIds_;
    Time time_;
    FrameProfile profile_;
    bool profiling_ = false;
    bool droppedStepsLogged_ = false;  // the first frame that dropped physics steps is logged, no other
    Scheduler scheduler_;

    std::vector<std::unique_ptr<GameObject>> owned_;  // objects and templates
    std::vector<GameObject*> order_;                  // live scene objects, creation order
    std::unordered_map<std::string, std::vector<GameObject*>> byName_;
    std::vector<std::vector<GameObject*>> byTag_;

    DispatchList physicsList_{0}, updateList_{1}, lateList_{2}, startList_{3};
    std::array<std::vector<Hook>, static_cast<std::size_t>(FramePhase::Count)> hooks_;
    std::vector<std::function<void(World&)>> endOfFrame_, endOfFrameRun_;

    struct PendingDestroy {
        HandleBase target;
        bool isObject;
        double due;
    };
    std::vector<PendingDestroy> delayed_;
    std::vector<HandleBase> doomedObjects_;
    std::vector<HandleBase> doomedComponents_;
    std::vector<GameObject*> building_;
    std::vector<void*> services_;
    int buildDepth_ = 0;
};

}  // namespace bc
