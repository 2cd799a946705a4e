/*
 * Computes world placement from local values and turns world-space requests back into local ones.
 * Setters for position, rotation and scale end in a local setter, which stamps the change and
 * marks the subtree stale; the matrices are rebuilt only when a world value is next read. Changing
 * the parent saves the world placement first, relinks, and then solves for local values that
 * restore it.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

ComponentType& Transform::staticType() {
    static ComponentType t = [] {
        ComponentType c;
        c.name = "Transform";
        c.base = &Component::staticType();
        return c;
    }();
    return t;
}

namespace {
float wrapDegrees(float a) {
    float r = std::fmod(a, 360.f);
    // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 here.
    if (r < 0.f) r += 360.f;
    if (r >= 360.f - 1e-4f || r < 1e-4f) r = 0.f;  // rounding must not read back as 360 or -0
    return r;
}
}  // namespace

glm::quat Transform::fromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    // z first, then x, then y: q = qy * qx * qz
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::toEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[column][row]
    // In this order the entry is minus the sine of x. Rounding can push it just past 1, where asin
    // would give NaN, hence the clamp.
    const float sx = std::clamp(-m[2][1], -1.f, 1.f);
    float x = std::asin(sx), y, z;
    // Both atan2 calls take values scaled by the cosine of x, which tell nothing once it nears
    // zero. The limit lies about a quarter of a degree from straight up or down.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: put the whole turn into yaw
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    const glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {wrapDegrees(d.x), wrapDegrees(d.y), wrapDegrees(d.z)};
}

namespace {
std::atomic<std::uint64_t> gLocalClock{0};
// Stamps start at 1, so 0 means the local values were never set. Relaxed order is enough, as only
// the number itself matters.
std::uint64_t nextLocalStamp() {
    return gLocalClock.fetch_add(1, std::memory_order_relaxed) + 1;
}
}  // namespace

void Transform::markDirty() {
    if (dirty_) return;  // a stale node's subtree is stale already
    dirty_ = true;
    for (Transform* c : children_)
        c->markDirty();
}

// Reading the parent's matrix first refreshes the whole chain above. That makes the parent's
// cached rotation current for the next line, and keeps a clean node from sitting under a stale
// one, which markDirty relies on for its early return.
const glm::mat4& Transform::localToWorld() const {
    if (dirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_);
        local = glm::scale(local, localScale_);
        if (parent_) {
            world_ = parent_->localToWorld() * local;
            worldRotation_ = parent_->worldRotation_ * localRotation_;
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    localStamp_ = nextLocalStamp();
    markDirty();
}
void Transform::setLocalRotation(const glm::quat& q) {
    // Normalized so that repeated small turns do not drift away from unit length.
    localRotation_ = glm::normalize(q);
    localStamp_ = nextLocalStamp();
    markDirty();
}
void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    localStamp_ = nextLocalStamp();
    markDirty();
}
glm::vec3 Transform::localEulerAngles() const {
    return toEuler(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& d) {
    setLocalRotation(fromEuler(d));
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorld()[3]);
}
glm::quat Transform::rotation() const {
    // Called for its side effect of refreshing worldRotation_.
    localToWorld();
    return worldRotation_;
}
glm::vec3 Transform::eulerAngles() const {
    return toEuler(rotation());
}
// Measures the lengths of the matrix columns, so the sign is lost: a scale of -2 reads as 2.
glm::vec3 Transform::lossyScale() const {
    const glm::mat4& m = localToWorld();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

void Transform::setPosition(const glm::vec3& p) {
    // Undoes the parent's matrix: under an unrotated parent at x = 10 with scale 2, world x = 14
    // becomes local x = 2.
    setLocalPosition(parent_ ? glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(p, 1.f)) : p);
}
void Transform::setRotation(const glm::quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
void Transform::setEulerAngles(const glm::vec3& d) {
    setRotation(fromEuler(d));
}
void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    setPosition(p);
    setRotation(q);
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::inverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

void Transform::translate(const glm::vec3& delta, Space space) {
    // In Self space the offset is turned by the rotation but not scaled.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const glm::vec3& euler, Space space) {
    const glm::quat q = fromEuler(euler);
    // Multiplying on the right turns about the object's own axes; on the left, about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
    // A zero axis has no direction and could not be normalized.
    if (glm::length(axis) < 1e-8f) return;
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    if (glm::length(axis) < 1e-8f) return;
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // The offset from the point is turned: a quarter turn about +Y around the origin takes (0, 0,
    // 1) to (1, 0, 0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

namespace {
glm::quat lookRotation(const glm::vec3& dir, const glm::vec3& up) {
    const glm::vec3 f = glm::normalize(dir);
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);  // looking along `up`
    // Reached when both `up` and the direction lie along Z.
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    // The three axes are perpendicular and right-handed, as quat_cast needs for a pure rotation.
    const glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}
}  // namespace

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 d = target - position();
    if (glm::length(d) < 1e-6f) return;
    setRotation(lookRotation(d, worldUp));
}

void Transform::setForward(const glm::vec3& dir) {
    if (glm::length(dir) < 1e-6f) return;
    setRotation(lookRotation(dir, {0, 1, 0}));
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A loop of parents would make every walk up the chain endless.
    if (parent && (parent == this || parent->isChildOf(*this))) return;
    if (parent && (&parent->gameObject().world() != &gameObject().world())) return;
    // The world placement must be read while the old parent is still linked.
    const glm::vec3 p = position();
    const glm::quat q = rotation();
    const glm::vec3 s = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // markDirty returns at once on a stale node, so the flag is cleared to make it reach the
    // children.
    dirty_ = false;
    localStamp_ = nextLocalStamp();
    markDirty();
    if (worldPositionStays) {
        setPosition(p);
        setRotation(q);
        if (parent_) {
            const glm::vec3 ps = parent_->lossyScale();
            // Divides by the new parent's scale: world 6 under a parent of 2 gives local 3. An
            // axis where the parent's scale is zero takes the world value undivided.
            setLocalScale(
                {ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z});
        } else {
            setLocalScale(s);
        }
    }
    gameObject().world().reparented(gameObject());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Takes one name per round: "Arm/Hand" finds Arm, then Hand beneath it. Among children of the same
// name the first wins, and an empty path gives null.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // The size no longer counts this transform, so with four siblings the last index is 3, and any
    // larger index lands there.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(s.size())));
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), this);
}

}  // namespace bc
