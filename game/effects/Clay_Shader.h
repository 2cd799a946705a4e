#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/RenderCallbackList.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class Camera;
class Material;
class TypeRegistry;

// The clay look on its camera: each time the camera renders, its picture goes through the shader
// "ClayShader/Clay" with the backdrop sheet "ClayShader" (textures/ClayShader.png) pressed into it. The
// shared `ChangeDotSize` and `ChangeThreshold` drive every clay camera at once. Without the shader the
// picture passes through unchanged. The material is made on the first render and destroyed when the
// component is switched off.
class Clay_Shader : public Behaviour {
    BC_COMPONENT(Clay_Shader, Behaviour)
  public:
    static constexpr std::string_view kShader = "ClayShader/Clay";
    static constexpr std::string_view kTexture = "textures/ClayShader.png";
    static constexpr float kClockWrap = 100.f;

    float Background = 0.f;  // backdrop tile 0-8, rounded each frame
    float DotSize = 1.f;
    float Inverse = 0.f;  // rounded each frame
    float Threshold = 0.f;  // the distortion
    float TimeX = 1.f;

    static float ChangeDotSize;
    static float ChangeThreshold;

    // Run-time: the texture's name (empty when it is no image), the material (none before the first render).
    std::string Texture2;
    std::shared_ptr<Material> SCMaterial;
    bool hasShader() const { return shaderFound_; }

    // "_BackGroundX" and "_BackGroundY" of a tile; (0, 0) for any but 0-8.
    static glm::vec2 backgroundOffset(float background);
    // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float roundHalfEven(float v);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    // What the camera's render runs first: advances the clock and sets the material's values.
    void renderImage(Camera& camera);

    static void reflect(TypeRegistry& r);

  private:
    void makeMaterial();
    void dropMaterial();

    // Run-time links: a copy makes its own.
    struct Links {
        Camera* camera = nullptr;
        RenderCallbackList::Id callback = 0;
        std::string previousEffect;
        std::array<int, 6> ids{};  // _TimeX, _Distortion, _DotSize, _BackGroundX, _BackGroundY, _Inverse
        Links() = default;
        Links(const Links&) {}
        Links& operator=(const Links&) { return *this; }
    };
    Links links_;
    bool shaderFound_ = false;
};

}  // namespace bc
