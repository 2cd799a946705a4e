/*
 * Works out how a character stands at a given moment from the states its Animator is in. pose()
 * picks one body pose and one arms pose from the animator's layers, blends the joints from what
 * was last shown, builds the parts and finally pulls limbs toward their goals. poseModel() is the
 * other route, which hands the same animator to a skinned model. Both call resolve() first when
 * needed, which caches the animator and the hashed state names in live_, and onEnable() marks
 * those caches and the model as stale.
 */
#include "platform/render/CharacterFigure.h"

#include <algorithm>
#include <array>

#include "platform/animation/Animator.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/FigureIK.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/ModelLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

struct KnownName {
    int hash;
    FigurePose pose;
};

// The greybox humanoid's state names, hashed once.
const std::array<KnownName, 10>& knownNames() {
    static const std::array<KnownName, 10> names = [] {
        const std::pair<const char*, FigurePose> list[] = {
            {"Idle", FigurePose::Idle},     {"Walk", FigurePose::Walk}, {"Run", FigurePose::Run},
            {"Crouch", FigurePose::Crouch}, {"Fall", FigurePose::Fall}, {"Lie", FigurePose::Lie},
            {"Swim", FigurePose::Swim},     {"Rest", FigurePose::Rest}, {"Punch", FigurePose::Punch},
            {"Aim", FigurePose::Aim}};
        // The array's size is also the bound for reading `list`, so the two must grow together: a
        // shorter list would be read past its end.
        std::array<KnownName, 10> out{};
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = {Animator::stateId(list[i].first), list[i].second};
        return out;
    }();
    return names;
}

}  // namespace

void CharacterFigure::reflect(TypeRegistry& r) {
    // Each text is tied to the enumerator itself, so reordering FigurePose does not change what a
    // name means.
    r.enumeration<FigurePose>("FigurePose", {{"Idle", int(FigurePose::Idle)},
                                             {"Walk", int(FigurePose::Walk)},
                                             {"Run", int(FigurePose::Run)},
                                             {"Crouch", int(FigurePose::Crouch)},
                                             {"Fall", int(FigurePose::Fall)},
                                             {"Lie", int(FigurePose::Lie)},
                                             {"Swim", int(FigurePose::Swim)},
                                             {"Rest", int(FigurePose::Rest)},
                                             {"Punch", int(FigurePose::Punch)},
                                             {"Aim", int(FigurePose::Aim)}});
    // Running this twice does no harm to the struct: field() skips a name that is already there.
    r.structure<FigurePoseName>("FigurePoseName")
        .field<&FigurePoseName::state>("state")
        .field<&FigurePoseName::pose>("pose");
    r.add<CharacterFigure>()
        .field<&CharacterFigure::height>("height")
        .field<&CharacterFigure::color>("color")
        .field<&CharacterFigure::limbShade>("limbShade")
        .field<&CharacterFigure::material>("material")
        .field<&CharacterFigure::blendTime>("blendTime")
        .field<&CharacterFigure::poses>("poses")
        .field<&CharacterFigure::model>("model");
}

// Only the flags are cleared; the lookups happen on the next pose() or poseModel(). `posed` stays
// set, so a figure enabled again blends on from the joints it last showed.
void CharacterFigure::onEnable() {
    live_.resolved = false;  // an animator added since, or a changed list, is picked up now
    live_.modelResolved = false;
}

const ModelPose* CharacterFigure::poseModel() {
    if (!live_.modelResolved) {
        // Set before the lookup, so a missing library or model is not searched for again until the
        // next enable.
        live_.modelResolved = true;
        ModelLibrary* library = attached() && !model.empty() ? gameObject().world().service<ModelLibrary>() : nullptr;
        std::shared_ptr<const GltfModel> m = library ? library->find(model) : nullptr;
        // An existing ModelPose is kept when the library returns the same model, and is dropped
        // when it returns none.
        if (!m || !live_.model || live_.model->shared() != m) live_.model = m ? std::make_unique<ModelPose>(m) : nullptr;
    }
    if (!live_.model) return nullptr;
    if (!live_.resolved) resolve();
    live_.model->update(live_.animator.get());
    return live_.model.get();
}

// Also marks the figure resolved when no animator is found, which saves a walk up the parents on
// every pose.
void CharacterFigure::resolve() {
    live_.resolved = true;
    live_.animator = attached() ? gameObject().getComponentInParent<Animator>() : nullptr;
    live_.names.clear();
    for (const FigurePoseName& n : poses)
        live_.names.emplace_back(Animator::stateId(n.state), n.pose);
}

// The figure's own list goes first, so it can give even "Idle" another pose; among duplicates the
// first entry wins. That list is hashed by resolve(), so before then only the known names match.
// `out` is untouched when the result is false.
bool CharacterFigure::poseFor(int stateHash, FigurePose& out) const {
    for (const auto& [hash, pose] : live_.names)
        if (hash == stateHash) {
            out = pose;
            return true;
        }
    for (const KnownName& k : knownNames())
        if (k.hash == stateHash) {
            out = k.pose;
            return true;
        }
    return false;
}

const FigureParts& CharacterFigure::pose(double now) {
    if (!live_.resolved) resolve();
    // What shows when no layer supplies a pose of that sort.
    FigurePose body = FigurePose::Idle, arms = FigurePose::Rest;
    float bodyTime = 0.f, armsTime = 0.f;
    if (const Animator* a = live_.animator.get()) {
        const int layers = a->layerCount();
        for (int l = 0; l < layers; ++l) {
            // Layer 0 counts whatever its weight.
            if (l > 0 && a->layerWeight(l) <= 0.f) continue;  // a layer switched off shows nothing
            const StateInfo s = a->isInTransition(l) ? a->nextState(l) : a->currentState(l);
            FigurePose p;
            if (!s.valid() || !poseFor(s.nameHash, p)) continue;
            // Later layers replace earlier ones without mixing: with Walk on layer 0, Punch on 1
            // and Aim on 2, the body walks and the arms aim, each at its own layer's time.
            if (isArmsPose(p)) {
                arms = p;
                armsTime = s.normalizedTime;
            } else {
                body = p;
                bodyTime = s.normalizedTime;
            }
        }
    }
    const FigureJoints target = FigureRig::pose(body, bodyTime, arms, armsTime);
    // The very first pose has nothing to blend from. Dating the change one blendTime back makes
    // the weight 1 at once.
    if (!live_.posed) {
        live_.posed = true;
        live_.from = target;
        live_.changedAt = now - static_cast<double>(blendTime);
    } else if (body != live_.body || arms != live_.arms) {
        // From wherever the figure stands now, so a change during a blend does not jump either.
        live_.from = live_.shown;
        live_.changedAt = now;
    }
    live_.body = body;
    live_.arms = arms;
    float w = 1.f;
    // A blendTime of 0 or less keeps the weight at 1 and avoids dividing by zero.
    if (blendTime > 0.f) {
        w = std::clamp(static_cast<float>((now - live_.changedAt) / static_cast<double>(blendTime)), 0.f,
                       1.f);
        // Eases in and out: 0.05 s into a 0.2 s blend, 0.25 becomes 0.0625 * 2.5, about 0.16.
        w = w * w * (3.f - 2.f * w);
    }
    // `from` stays frozen during a blend while `target` keeps moving with the state's time.
    live_.shown = FigureRig::blend(live_.from, target, w);
    FigureRig::build(live_.shown, height, live_.parts);
    // Has to follow build(), since it bends the finished parts. live_.shown keeps the joints
    // without that pull, so the next blend does not start from it.
    if (const Animator* a = live_.animator.get()) reachGoals(*a);
    return live_.parts;
}

void CharacterFigure::reachGoals(const Animator& a) {
    // The animator's inverse-kinematics goals are world positions; the parts are in the figure's space.
    constexpr std::pair<AvatarIKGoal, FigureIK::Limb> limbs[] = {
        {AvatarIKGoal::LeftHand, FigureIK::Limb::LeftArm},
        {AvatarIKGoal::RightHand, FigureIK::Limb::RightArm},
        {AvatarIKGoal::LeftFoot, FigureIK::Limb::LeftLeg},
        {AvatarIKGoal::RightFoot, FigureIK::Limb::RightLeg},
    };
    // The world-to-figure matrix is fetched at most once per call, and not at all when no goal
    // carries weight.
    bool inverted = false;
    glm::mat4 toFigure(1.f);
    for (const auto& [goal, limb] : limbs) {
        const float w = a.getIKPositionWeight(goal);
        if (w <= 0.f) continue;
        if (!inverted) {
            toFigure = transform().worldToLocal();
            inverted = true;
        }
        FigureIK::reach(live_.parts, limb, glm::vec3(toFigure * glm::vec4(a.getIKPosition(goal), 1.f)), w);
    }
}

const Material* CharacterFigure::drawMaterial() {
    // Retries until the world has a library. After that the answer is kept, even a null one for an
    // unknown name.
    if (!live_.materialResolved && attached()) {
        if (const MaterialLibrary* library = world().service<MaterialLibrary>()) {
            live_.material = library->find(material);
            live_.materialResolved = true;
        }
    }
    return live_.material.get();
}

Color CharacterFigure::limbColor() const {
    // A negative shade counts as 0, giving black limbs; there is no upper limit, so values above 1
    // brighten. With the defaults red is 0.85 * 0.7 = 0.595, and alpha is passed on unshaded.
    const float k = std::max(limbShade, 0.f);
    return {color.r * k, color.g * k, color.b * k, color.a};
}

}  // namespace bc
