/*
 * Owns the objects of a scene and runs them frame by frame. Objects live in owned_; order_,
 * byName_ and byTag_ index those that are not templates. refresh works out whether an object is
 * active and calls its components accordingly; an enabled behaviour waits in startList_ for
 * onStart and then joins the lists of the callbacks its type has, which frame dispatches in a
 * fixed order. Builds hold activation back until the whole hierarchy stands, and destroy only
 * queues its target for endOfFrame.
 */
#include "platform/scene/World.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <unordered_set>

#include <spdlog/spdlog.h>

#include "platform/scene/GuardedCall.h"
#include "platform/scene/ReferenceMap.h"

namespace bc {

namespace {
// A routine that ended by throwing: its owner is always a behaviour.
void routineFailed(RoutineOwner& owner, std::string_view routine, const std::exception_ptr& error) {
    // Throwing the stored error again inside guardedCall gives a failed routine the same log line
    // as a failed callback.
    guardedCall("routine", routine, static_cast<Behaviour&>(owner), [&] { std::rethrow_exception(error); });
}
}  // namespace

World::World(WorldSettings settings) : settings_(std::move(settings)), scheduler_(time_, &routineFailed) {
    // "Untagged" goes in first so that it gets id 0, which the tag index treats as having no tag.
    // Repeated names are skipped: settings of "Enemy", "Untagged", "Enemy" leave two tags, with
    // "Enemy" as id 1.
    tags_.push_back("Untagged");
    for (const std::string& t : settings_.tags)
        if (std::find(tags_.begin(), tags_.end(), t) == tags_.end()) tags_.push_back(t);
    for (std::size_t i = 0; i < tags_.size(); ++i)
        tagIds_.emplace(tags_[i], static_cast<std::uint16_t>(i));
    byTag_.resize(tags_.size());
    if (settings_.layers[0].empty()) settings_.layers[0] = "Default";
    time_.setFixedDeltaTime(settings_.fixedStep);
}

World::~World() {
    // Tear everything down through the normal path so that every behaviour sees its onDisable/onDestroy.
    std::vector<GameObject*> doomed;
    // The loop goes by index and reads the size anew each time, because onDisable or onDestroy may
    // create objects and so grow owned_. Those are torn down as well once the loop reaches them.
    // Nothing is erased until it has ended.
    for (std::size_t i = 0; i < owned_.size(); ++i) {
        GameObject& o = *owned_[i];
        if (!o.transform_.parent_ && !o.destroying_) teardown(o, doomed);
    }
    eraseObjects(doomed);
}

// Gives -1 for a tag the settings do not list; callers must test for it before they index byTag_.
int World::tagId(std::string_view tag) const {
    auto it = tagIds_.find(std::string(tag));
    return it == tagIds_.end() ? -1 : it->second;
}

int World::layerId(std::string_view layer) const {
    for (std::size_t i = 0; i < settings_.layers.size(); ++i)
        if (settings_.layers[i] == layer) return static_cast<int>(i);
    return -1;
}

// ---- indexes ----

// Untagged objects are most of a scene: they stay out of the tag index, and a search for "Untagged"
// walks the objects instead.
void World::index(GameObject& o) {
    order_.push_back(&o);
    byName_[o.name_].push_back(&o);
    if (o.tag_ != 0) byTag_[o.tag_].push_back(&o);
}

// Erasing in place keeps the remaining objects in order, so lookup goes on returning the one that
// has had the name longest. A name's entry goes with its last object.
void World::unname(GameObject& o) {
    if (auto it = byName_.find(o.name_); it != byName_.end()) {
        auto& v = it->second;
        if (auto at = std::find(v.begin(), v.end(), &o); at != v.end()) v.erase(at);
        if (v.empty()) byName_.erase(it);
    }
}

void World::unindex(GameObject& o) {
    auto drop = [&o](std::vector<GameObject*>& v) {
        auto it = std::find(v.begin(), v.end(), &o);
        if (it != v.end()) v.erase(it);
    };
    drop(order_);
    unname(o);
    if (o.tag_ != 0) drop(byTag_[o.tag_]);
}

// Expects name_ to hold the new name already; the old one is needed to find the list the object
// leaves. It joins the back of the new list, behind objects that had the name before it.
void World::renamed(GameObject& o, const std::string& oldName) {
    if (o.template_ || o.destroying_) return;
    if (auto it = byName_.find(oldName); it != byName_.end()) {
        auto& v = it->second;
        v.erase(std::find(v.begin(), v.end(), &o));
        if (v.empty()) byName_.erase(it);
    }
    byName_[o.name_].push_back(&o);
}

// Tag 0 has no list to keep, so a change from 0 to 3 only adds and one from 3 to 0 only removes.
void World::retagged(GameObject& o, std::uint16_t oldTag) {
    if (o.template_ || o.destroying_) return;
    if (oldTag != 0) {
        auto& v = byTag_[oldTag];
        v.erase(std::find(v.begin(), v.end(), &o));
    }
    if (o.tag_ != 0) byTag_[o.tag_].push_back(&o);
}

// ---- making objects ----

GameObject& World::makeObject(std::string name, Transform* parent, bool asTemplate) {
    owned_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& o = *owned_.back();
    // Whatever is made under a template is part of it: it stays out of the indexes, and refresh
    // never activates it.
    o.template_ = asTemplate || (parent && parent->gameObject().template_);
    if (!o.template_) index(o);
    if (parent) {
        o.transform_.parent_ = parent;
        parent->children_.push_back(&o.transform_);
    }
    return o;
}

// Within a build the new object is only marked and queued, and endBuild activates it. Outside one
// it becomes active at once if its parent is, and components attached later are created as they
// arrive.
GameObject& World::createObject(std::string name, Transform* parent) {
    GameObject& o = makeObject(std::move(name), parent, false);
    if (buildDepth_ > 0 && !o.template_) {
        o.building_ = true;
        building_.push_back(&o);
    } else {
        refresh(o, !parent || parent->gameObject().activeInHierarchy_);
    }
    return o;
}

GameObject& World::createTemplate(std::string name) {
    return makeObject(std::move(name), nullptr, true);
}

void World::destroyTemplate(GameObject& t) {
    // Takes only the top of a template; a part inside one, or an ordinary object, is left as it
    // is.
    if (!t.template_ || t.transform_.parent_) return;
    std::vector<GameObject*> doomed;
    teardown(t, doomed);
    eraseObjects(doomed);
}

void World::beginBuild() {
    ++buildDepth_;
}

void World::endBuild() {
    // Builds nest, and only the outermost end activates anything. An instantiate during a scene
    // load takes the depth from 1 to 2 and back to 1, so its copies wait for the load to finish.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    std::vector<GameObject*> built;
    // Emptied before any callback runs, since a callback may start a build of its own that fills
    // building_ again.
    built.swap(building_);
    // Roots first, in creation order; each activates its own subtree. A parent still marked as building
    // belongs to this build (searching `built` for it made large scene loads quadratic).
    std::vector<GameObject*> roots;
    for (GameObject* o : built) {
        Transform* p = o->transform_.parent_;
        if (!p || !p->gameObject().building_) roots.push_back(o);
    }
    // All marks are cleared before the first refresh, which would leave a marked object or child
    // inactive. They cannot go sooner, as the search for roots above reads them.
    for (GameObject* o : built)
        o->building_ = false;
    for (GameObject* o : roots) {
        Transform* p = o->transform_.parent_;
        if (!o->destroying_) refresh(*o, !p || p->gameObject().activeInHierarchy_);
    }
}

// On an active object onCreate, and onEnable for an enabled behaviour, run before this returns. On
// an inactive one they wait until refresh switches the object on.
void World::attach(GameObject& o, std::unique_ptr<Component> c) {
    c->owner_ = &o;
    Component& ref = *c;
    o.components_.push_back(std::move(c));
    if (o.activeInHierarchy_) activateComponent(o, ref);
}

GameObject& World::instantiate(const GameObject& original, Transform* parent) {
    return copyHierarchy(original, parent, nullptr, nullptr);
}

GameObject& World::instantiate(const GameObject& original, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent) {
    return copyHierarchy(original, parent, &position, &rotation);
}

// Copies one object with its components, then its children by recursion, and enters every original
// with its copy in the map. The copies are marked as building, so none of their callbacks run yet.
// Components being destroyed are left out, as are those whose type has no clone function.
GameObject& World::copyObject(const GameObject& src, Transform* parent, ReferenceMap& map,
                              std::vector<GameObject*>& copies) {
    GameObject& dst = makeObject(src.name_, parent, false);
    dst.building_ = true;
    building_.push_back(&dst);
    dst.activeSelf_ = src.activeSelf_;
    // makeObject indexed the copy under the tag it started with, so the tag index has to follow
    // the change.
    if (dst.tag_ != src.tag_) {
        const std::uint16_t old = dst.tag_;
        dst.tag_ = src.tag_;
        retagged(dst, old);
    }
    dst.layer_ = src.layer_;
    dst.transform_.localPosition_ = src.transform_.localPosition_;
    dst.transform_.localRotation_ = src.transform_.localRotation_;
    dst.transform_.localScale_ = src.transform_.localScale_;
    map.add(&src, &dst);
    map.add(&src.transform_, &dst.transform_);
    for (const auto& c : src.components_) {
        if (c->destroying_) continue;
        if (!c->type().clone) {
            spdlog::error("component {} on \"{}\" cannot be copied", c->type().name, src.name_);
            continue;
        }
        std::unique_ptr<Component> cc = c->type().clone(*c);
        cc->owner_ = &dst;
        map.add(c.get(), cc.get());
        dst.components_.push_back(std::move(cc));
    }
    copies.push_back(&dst);
    // By index over the children there were: a copy put inside its own original lands in one of these
    // lists, and is not copied again.
    const std::vector<Transform*>& children = src.transform_.children_;
    for (std::size_t i = 0, n = children.size(); i < n; ++i) {
        GameObject& child = children[i]->gameObject();
        // The building mark is a cheap first test that spares most children the linear search
        // through the copies.
        if (child.building_ && std::find(copies.begin(), copies.end(), &child) != copies.end()) continue;
        copyObject(child, &dst.transform_, map, copies);
    }
    return dst;
}

GameObject& World::copyHierarchy(const GameObject& original, Transform* parent, const glm::vec3* position,
                                 const glm::quat* rotation) {
    // Copy every object and component first, so that references are re-pointed before anything in the
    // copy is created.
    ReferenceMap map;
    std::vector<GameObject*> copies;
    beginBuild();
    GameObject& root = copyObject(original, parent, map, copies);
    // Only the top of the copy is renamed: a copied "Door" becomes "Door(Clone)", while its
    // children keep their names, so paths below it still resolve.
    root.setName(original.name_ + "(Clone)");
    for (GameObject* g : copies)
        for (auto& c : g->components_)
            map.remap(*c);
    // Placed while the copy is still being built, so that onCreate and onEnable already see the
    // final position and rotation.
    if (position) root.transform_.setPosition(*position);
    if (rotation) root.transform_.setRotation(*rotation);
    endBuild();
    return root;
}

// Marks the whole hierarchy from its root down, even when called for a child: unloadScene tests
// only roots, and a marked child under an unmarked root would be destroyed along with it.
void World::keepAcrossLoads(GameObject& o) {
    GameObject& root = o.transform_.root().gameObject();
    if (root.template_) return;
    std::vector<Transform*> stack{&root.transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().kept_ = true;
        stack.insert(stack.end(), t->children_.begin(), t->children_.end());
    }
}

// ---- activation and enabling ----

void World::setActive(GameObject& o, bool active) {
    if (o.activeSelf_ == active) return;
    o.activeSelf_ = active;
    // The wish is recorded in activeSelf_ even when nothing can happen yet; for an object in a
    // build, endBuild's refresh reads it later.
    if (o.building_ || o.template_ || o.destroying_) return;
    Transform* p = o.transform_.parent_;
    refresh(o, !p || p->gameObject().activeInHierarchy_);
}

void World::reparented(GameObject& o) {
    if (o.building_ || o.destroying_) return;
    Transform* p = o.transform_.parent_;
    const bool wasTemplate = o.template_;
    o.template_ = p && p->gameObject().template_;
    if (wasTemplate != o.template_) {
        if (o.template_)
            unindex(o);
        else
            index(o);
    }
    // Moving from an active parent to an inactive one switches the object off just as setActive
    // would, and the other way round.
    refresh(o, !p || p->gameObject().activeInHierarchy_);
}

// Brings activeInHierarchy_ in line with the parent and the object's own flags, runs the callbacks
// that follow from a change, and goes down only into children whose state is now wrong. With A
// above B above C and B's activeSelf_ false, switching A on stops at B, and C is not visited.
void World::refresh(GameObject& o, bool parentActive) {
    const bool now = parentActive && o.activeSelf_ && !o.template_ && !o.building_ && !o.destroying_;
    if (now != o.activeInHierarchy_) {
        // Set before the callbacks, so that they see the new state and a nested setActive can
        // reverse it, which the loop below checks for. The loop goes by index because a callback
        // may add components.
        o.activeInHierarchy_ = now;
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.destroying_) continue;
            if (now) {
                if (!o.activeInHierarchy_) break;  // a callback switched the object off again
                activateComponent(o, c);
            } else if (c.type().isBehaviour) {
                auto& b = static_cast<Behaviour&>(c);
                if (b.live_) disableBehaviour(b);
                scheduler_.stopAll(b);  // deactivation ends routines; disabling alone does not
            }
        }
    }
    // Children follow the state the object has now (callbacks may have changed it).
    std::vector<Transform*> children = o.transform_.children_;
    // Works on a copy of the list, since callbacks may move children about; one that has left this
    // parent in the meantime is skipped.
    for (Transform* t : children) {
        if (t->parent_ != &o.transform_) continue;
        GameObject& child = t->gameObject();
        const bool want = o.activeInHierarchy_ && child.activeSelf_ && !child.template_ && !child.building_;
        if (want != child.activeInHierarchy_) refresh(child, o.activeInHierarchy_);
    }
}

void World::activateComponent(GameObject& o, Component& c) {
    if (!c.created_) {
        // Set ahead of the call, so onCreate runs once at most, even if it throws or leads back
        // here. It runs for a disabled behaviour too; only onEnable depends on enabled_.
        c.created_ = true;
        guardedCall("onCreate", c, [&] { c.onCreate(); });
    }
    // Object and component are tested again because onCreate may have switched off or destroyed
    // either.
    if (c.type().isBehaviour && o.activeInHierarchy_ && !c.destroying_) {
        auto& b = static_cast<Behaviour&>(c);
        if (b.enabled_ && !b.live_) enableBehaviour(b);
    }
}

void World::setEnabled(Behaviour& b, bool on) {
    // On an inactive object nothing happens now; activateComponent looks at enabled_ when the
    // object comes on.
    if (b.destroying_ || !b.gameObject().activeInHierarchy_) return;
    if (on && !b.live_) enableBehaviour(b);
    if (!on && b.live_) disableBehaviour(b);
}

void World::enableBehaviour(Behaviour& b) {
    // Must be set before onEnable: setEnabled ignores a switch-off for a behaviour that is not
    // live, so one made inside the callback would be lost.
    b.live_ = true;
    guardedCall("onEnable", b, [&] { b.onEnable(); });
    if (!b.live_) return;  // it switched itself off
    // onStart comes once in a behaviour's life. When it is enabled again later, it goes straight
    // back to its callback lists.
    if (!b.started_)
        startList_.add(b);
    else
        joinLists(b);
}

void World::disableBehaviour(Behaviour& b) {
    // Off every list before onDisable runs. If the callback enables the behaviour again, the lists
    // it then joins are left alone.
    b.live_ = false;
    startList_.remove(b);
    leaveLists(b);
    guardedCall("onDisable", b, [&] { b.onDisable(); });
}

void World::joinLists(Behaviour& b) {
    // A type joins only the lists its callback mask names, so a behaviour with nothing but
    // onUpdate costs the physics and late passes nothing.
    const std::uint32_t m = b.type().callbacks;
    if (m & kOnPhysicsStep) physicsList_.add(b);
    if (m & kOnUpdate) updateList_.add(b);
    if (m & kOnLateUpdate) lateList_.add(b);
}

void World::leaveLists(Behaviour& b) {
    physicsList_.remove(b);
    updateList_.remove(b);
    lateList_.remove(b);
}

std::size_t World::dispatchCount(Callback c) const {
    switch (c) {
        case kOnPhysicsStep:
            return physicsList_.size();
        case kOnUpdate:
            return updateList_.size();
        case kOnLateUpdate:
            return lateList_.size();
        default:
            return 0;
    }
}

// ---- destruction ----

void World::destroy(GameObject& o, float delay) {
    // The object stays active and keeps getting callbacks until endOfFrame. A delay counts in the
    // world's time: 2 seconds asked for at 10 come due at the end of the first frame whose time is
    // at least 12. Queueing a target twice does no harm, as the second entry finds it dead or
    // being destroyed.
    if (o.destroying_) return;
    if (delay > 0.f) {
        delayed_.push_back({HandleBase(&o), true, time_.time() + delay});
        return;
    }
    doomedObjects_.push_back(HandleBase(&o));
}

void World::destroy(Component& c, float delay) {
    // A transform cannot be removed by itself; it goes with its object.
    if (c.destroying_ || &c == &c.gameObject().transform_) return;
    if (delay > 0.f) {
        delayed_.push_back({HandleBase(&c), false, time_.time() + delay});
        return;
    }
    doomedComponents_.push_back(HandleBase(&c));
}

void World::destroyImmediate(GameObject& o) {
    if (o.destroying_) return;
    std::vector<GameObject*> doomed;
    teardown(o, doomed);
    // The object's memory is released here, so the caller's reference is dead on return.
    eraseObjects(doomed);
}

void World::destroyImmediate(Component& c) {
    if (c.destroying_ || &c == &c.gameObject().transform_) return;
    removeComponentNow(c.gameObject(), c);
}

void World::teardown(GameObject& o, std::vector<GameObject*>& doomed) {
    // The whole subtree is marked first, then switched off (onDisable, routines end), then each component
    // is destroyed.
    std::vector<Transform*> stack{&o.transform_};
    // Several teardowns may share one doomed list; only the entries from here on belong to this
    // one.
    const std::size_t first = doomed.size();
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject& g = t->gameObject();
        if (g.destroying_) continue;
        g.destroying_ = true;
        doomed.push_back(&g);
        // Pushed in reverse so that they come off the stack in sibling order. With children B and
        // C under A, and D under B, the doomed list reads A, B, D, C, which is also the order of
        // the onDestroy calls.
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it)
            stack.push_back(*it);
    }
    if (o.activeInHierarchy_) refresh(o, false);
    for (std::size_t i = first; i < doomed.size(); ++i) {
        GameObject* g = doomed[i];
        for (std::size_t k = 0; k < g->components_.size(); ++k) {
            Component& c = *g->components_[k];
            c.destroying_ = true;
            if (c.type().isBehaviour) scheduler_.forget(static_cast<Behaviour&>(c));
            // A component that never got onCreate, because its object was never active, gets no
            // onDestroy either.
            if (c.created_) guardedCall("onDestroy", c, [&] { c.onDestroy(); });
            if (c.type().isBehaviour) {
                auto& b = static_cast<Behaviour&>(c);
                scheduler_.forget(b);  // whatever onDestroy started goes too
                startList_.remove(b);
                leaveLists(b);
            }
        }
        // The name goes right away, while order_ and byTag_ are cleared for the whole batch in
        // eraseObjects.
        if (!g->template_) unname(*g);
    }
    o.transform_.detachFromParent();
}

void World::eraseObjects(const std::vector<GameObject*>& doomed) {
    if (doomed.empty()) return;
    // One pass over each list with a set to ask, instead of a search per object: 1,000 objects
    // destroyed among 10,000 still walk order_ once.
    const std::unordered_set<const GameObject*> gone(doomed.begin(), doomed.end());
    auto isGone = [&gone](const GameObject* g) { return gone.count(g) != 0; };
    std::erase_if(order_, isGone);
    for (auto& v : byTag_)
        std::erase_if(v, isGone);
    // Children die with their parents: no links may lead from a survivor into the dead.
    for (GameObject* g : doomed)
        g->transform_.children_.clear();
    // Frees the objects, so the pointers in doomed must not be followed after this.
    std::erase_if(owned_, [&](const std::unique_ptr<GameObject>& p) { return isGone(p.get()); });
}

// Removes a single component at once, with the callbacks in the same order as teardown: onDisable,
// routines dropped, onDestroy, then whatever onDestroy started or joined. The reference is dead on
// return.
void World::removeComponentNow(GameObject& o, Component& c) {
    c.destroying_ = true;
    if (c.type().isBehaviour) {
        auto& b = static_cast<Behaviour&>(c);
        if (b.live_) disableBehaviour(b);
        scheduler_.forget(b);
    }
    if (c.created_) guardedCall("onDestroy", c, [&] { c.onDestroy(); });
    if (c.type().isBehaviour) {
        auto& b = static_cast<Behaviour&>(c);
        scheduler_.forget(b);
        startList_.remove(b);
        leaveLists(b);
    }
    // Searched for only now, because the callbacks above may have added components and moved the
    // entries.
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != o.components_.end()) o.components_.erase(it);
}

void World::unloadScene() {
    // Roots are gathered before any teardown, since its callbacks may create objects and change
    // order_ during the walk. New top-level objects made that way are not in the list and outlive
    // the unload.
    std::vector<GameObject*> roots;
    for (GameObject* o : order_)
        if (!o->kept_ && !o->transform_.parent_) roots.push_back(o);
    std::vector<GameObject*> doomed;
    for (GameObject* o : roots)
        if (!o->destroying_) teardown(*o, doomed);
    eraseObjects(doomed);
}

// ---- lookups ----

GameObject* World::lookup(std::string_view nameOrPath, bool includeInactive) const {
    const std::size_t slash = nameOrPath.find('/');
    const std::string first(nameOrPath.substr(0, slash));
    auto it = byName_.find(first);
    if (it == byName_.end()) return nullptr;
    for (GameObject* o : it->second) {
        if (o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
        if (slash == std::string_view::npos) return o;
        Transform* t = o->transform_.find(nameOrPath.substr(slash + 1));
        if (t && !t->gameObject().destroying_ && (includeInactive || t->gameObject().activeInHierarchy_))
            return &t->gameObject();
    }
    return nullptr;
}

GameObject* World::find(std::string_view nameOrPath) const {
    return lookup(nameOrPath, false);
}

GameObject* World::findIncludingInactive(std::string_view nameOrPath) const {
    return lookup(nameOrPath, true);
}

GameObject* World::findWithTag(std::string_view tag) const {
    const int id = tagId(tag);
    if (id < 0) return nullptr;
    // Id 0 walks all objects, so the tag test is what picks out the untagged ones there.
    for (GameObject* o : id == 0 ? order_ : byTag_[static_cast<std::size_t>(id)])
        if (o->activeInHierarchy_ && o->tag_ == id) return o;
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    const int id = tagId(tag);
    if (id < 0) return out;
    for (GameObject* o : id == 0 ? order_ : byTag_[static_cast<std::size_t>(id)])
        if (o->activeInHierarchy_ && o->tag_ == id) out.push_back(o);
    return out;
}

Component* World::findComponent(const ComponentType& type, bool includeInactive) const {
    for (GameObject* o : order_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (Component* c = o->getComponent(type)) return c;
    }
    return nullptr;
}

std::vector<Component*> World::findComponents(const ComponentType& type, bool includeInactive) const {
    std::vector<Component*> out;
    for (GameObject* o : order_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        // Collects several matches from one object, and isA lets components of derived types
        // count.
        for (const auto& c : o->components_)
            if (!c->destroying_ && c->type().isA(type)) out.push_back(c.get());
    }
    return out;
}

// ---- the frame ----

void World::addHook(FramePhase phase, Hook hook) {
    hooks_[static_cast<std::size_t>(phase)].push_back(std::move(hook));
}

void World::atEndOfFrame(std::function<void(World&)> fn) {
    endOfFrame_.push_back(std::move(fn));
}

template <class F>
void World::dispatch(DispatchList& list, const char* what, F&& call) {
    // Each behaviour has its own guard, so one that throws does not keep the rest of the list from
    // being called.
    list.forEach([&](Behaviour& b) { guardedCall(what, b, [&] { call(b); }); });
}

void World::runStarts() {
    dispatch(startList_, "onStart", [this](Behaviour& b) {
        startList_.remove(b);
        // Set before onStart, so one that throws is not called a second time.
        b.started_ = true;
        b.onStart();
        // onStart may have disabled the behaviour, which then must not be dispatched.
        if (b.live_) joinLists(b);
    });
}

void World::frame(float realDeltaTime) {
    // Bounds what a long stall can feed into the simulation, and turns a negative time into 0.
    const float dt = std::clamp(realDeltaTime, 0.f, time_.maximumDeltaTime());
    auto runHooks = [this](FramePhase p) {
        for (auto& h : hooks_[static_cast<std::size_t>(p)])
            h(*this);
    };
    // With profiling on, each section's wall time; off, one test a section.
    using Clock = std::chrono::steady_clock;
    Clock::time_point mark;
    if (profiling_) mark = Clock::now();
    auto lap = [&](FrameProfile::Section s) {
        if (!profiling_) return;
        const Clock::time_point now = Clock::now();
        profile_.ms[s] = std::chrono::duration<double, std::milli>(now - mark).count();
        mark = now;
    };
    time_.beginFrame(dt);
    runHooks(FramePhase::Input);
    lap(FrameProfile::Input);
    // Runs before physics so that behaviours enabled since the last frame have had onStart by
    // their first step. The second run below does the same for those that physics brought in,
    // ahead of onUpdate.
    runStarts();
    // May run no step, one or several in a frame, so onPhysicsStep does not pair up with onUpdate.
    while (time_.takePhysicsStep()) {
        time_.setInPhysicsStep(true);
        dispatch(physicsList_, "onPhysicsStep", [](Behaviour& b) { b.onPhysicsStep(); });
        runHooks(FramePhase::Physics);
        scheduler_.runPhysicsStep();
        time_.setInPhysicsStep(false);
    }
    if (!droppedStepsLogged_ && time_.framesWithDroppedSteps() > 0) {
        droppedStepsLogged_ = true;
        spdlog::warn("frame {}: more than {} physics steps were due; the rest was dropped", time_.frameCount(),
                     Time::kMaxStepsPerFrame);
    }
    lap(FrameProfile::Physics);
    runStarts();
    dispatch(updateList_, "onUpdate", [](Behaviour& b) { b.onUpdate(); });
    runHooks(FramePhase::AfterUpdate);
    lap(FrameProfile::Update);
    scheduler_.runDue();
    lap(FrameProfile::Routines);
    runHooks(FramePhase::Animation);
    lap(FrameProfile::Animation);
    dispatch(lateList_, "onLateUpdate", [](Behaviour& b) { b.onLateUpdate(); });
    lap(FrameProfile::LateUpdate);
    runHooks(FramePhase::Render);
    lap(FrameProfile::Render);
    // Destruction comes after rendering and before the EndOfFrame hooks, which therefore no longer
    // find the objects doomed in this frame.
    endOfFrame();
    runHooks(FramePhase::EndOfFrame);
    lap(FrameProfile::EndOfFrame);
    time_.endFrame();
}

void World::endOfFrame() {
    // Delayed destructions that came due join this frame's.
    for (std::size_t i = 0; i < delayed_.size();) {
        if (delayed_[i].due <= time_.time()) {
            if (Trackable* t = delayed_[i].target.raw()) {
                if (delayed_[i].isObject)
                    destroy(*static_cast<GameObject*>(t));
                else
                    destroy(*static_cast<Component*>(t));
            }
            // The last entry fills the gap and i stays put, so that the moved entry is tested
            // next.
            delayed_[i] = std::move(delayed_.back());
            delayed_.pop_back();
        } else {
            ++i;
        }
    }
    if (!doomedComponents_.empty()) {
        std::vector<HandleBase> comps;
        // Swapped out first: a component that a callback dooms now waits for the next frame. An
        // object doomed here still goes in this one, since objects are handled afterwards.
        comps.swap(doomedComponents_);
        for (HandleBase& h : comps)
            if (auto* c = static_cast<Component*>(h.raw()); c && !c->destroying_)
                removeComponentNow(c->gameObject(), *c);
    }
    if (!doomedObjects_.empty()) {
        std::vector<HandleBase> objs;
        objs.swap(doomedObjects_);
        std::vector<GameObject*> doomed;
        for (HandleBase& h : objs)
            if (auto* o = static_cast<GameObject*>(h.raw()); o && !o->destroying_) teardown(*o, doomed);
        eraseObjects(doomed);
    }
    if (!endOfFrame_.empty()) {
        // Functions that queue another one add to the emptied list, so it runs next frame instead
        // of extending this loop. Swapping between two members lets both keep their storage.
        endOfFrameRun_.swap(endOfFrame_);
        for (auto& fn : endOfFrameRun_)
            fn(*this);
        endOfFrameRun_.clear();
    }
}

void World::advance(double seconds, float frameTime) {
    if (frameTime <= 0.f) return;
    // Rounds to the nearest whole number of frames: 1 second at 0.25 gives 4, and 0.4 seconds at
    // 0.25 is 1.6, which gives 2. The time covered can thus differ from what was asked for.
    const auto frames = static_cast<long>(seconds / frameTime + 0.5);
    for (long i = 0; i < frames; ++i)
        frame(frameTime);
}

}  // namespace bc
