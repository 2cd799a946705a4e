#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/reflect/FieldTypeOf.h"
#include "platform/render/FigureRig.h"
#include "platform/render/Material.h"
#include "platform/render/ModelPose.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class Animator;
class TypeRegistry;

// A graph's own state name and the pose it shows ("Sprint" → Run), for graphs whose names differ from
// the greybox humanoid's.
struct FigurePoseName {
    BC_DESIGNER_STRUCT
    std::string state;
    FigurePose pose = FigurePose::Idle;
};

// Draws its object as a greybox character: pelvis, torso, head, two arms and two legs of the renderer's
// boxes, spheres and capsules, `height` metres tall, standing on the object's origin and facing its +Z.
// The pose follows the Animator on this object or the nearest parent: each layer's current state (the
// state entered, during a transition) by name, Idle Walk Run Crouch Fall Lie Swim for the body and
// Rest Punch Aim for the arms, at the state's normalised time. With no animator, or none left, it stands
// idle. A change of pose blends over `blendTime` seconds of game time.
//
// Hands and feet with an inverse-kinematics goal of weight on the animator are pulled toward it (FigureIK).
//
// With `model` (a glTF file under the assets folder, through the world's ModelLibrary) the figure is that
// skinned model instead, its clips played by the animator's states of the same names (ModelPose), scaled
// to `height`; a model that is missing or cannot be used leaves the greybox parts (logged once).
//
// The animator and the names of `poses` are looked up once, on the first pose after each enable.
class CharacterFigure final : public Behaviour {
    BC_COMPONENT(CharacterFigure, Behaviour)
  public:
    float height = FigureRig::kReferenceHeight;
    Color color{0.85f, 0.55f, 0.3f, 1.f};
    float limbShade = 0.7f;  // arms and legs are drawn at `color` times this (1: all one colour)
    std::string material{"Default"};
    float blendTime = 0.2f;
    std::vector<FigurePoseName> poses;  // tried before the known names
    std::string model;                  // a glTF model under the assets folder; "" for the greybox parts

    // The pose a state shows: this figure's list, then the known names. False for a name it does not know.
    bool poseFor(int stateHash, FigurePose& out) const;
    // Poses the figure for game time `now` from its animator and returns its parts in figure space (see
    // FigureParts). Asking twice at one time gives the same parts.
    const FigureParts& pose(double now);
    const FigureParts& parts() const { return live_.parts; }
    // The skinned model posed from the animator for this frame; null when the figure has none (or it
    // cannot be used): then pose() gives the greybox parts.
    const ModelPose* poseModel();
    // The model as last posed (this frame's once the renderer has posed it); null before or without one.
    const ModelPose* posedModel() const { return live_.model.get(); }
    // What the last pose() was heading for.
    FigurePose bodyPose() const { return live_.body; }
    FigurePose armsPose() const { return live_.arms; }
    // Null when the material name is unknown or there is no library (the renderer draws magenta).
    const Material* drawMaterial();
    Color limbColor() const;

    void onEnable() override;

    // The type, its fields, the FigurePose names and the FigurePoseName struct.
    static void reflect(TypeRegistry& r);

  private:
    void resolve();
    // Pulls the hands and feet toward the animator's inverse-kinematics goals that carry weight.
    void reachGoals(const Animator& a);

    // Run-time state: a copy starts afresh and finds its own animator.
    struct Live {
        Handle<Animator> animator;
        std::vector<std::pair<int, FigurePose>> names;  // `poses`, hashed
        std::shared_ptr<Material> material;
        bool materialResolved = false;
        bool resolved = false;
        bool posed = false;
        FigurePose body = FigurePose::Idle, arms = FigurePose::Rest;
        FigureJoints from, shown;
        double changedAt = 0.0;
        FigureParts parts;
        std::unique_ptr<ModelPose> model;
        bool modelResolved = false;
    };
    FreshOnCopy<Live> live_;
};

}  // namespace bc
