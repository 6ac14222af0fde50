#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/render/render_texture_factory.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vector2.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/texture2d.h"

namespace qt {

class PostEffector;

// One effect of the stack. Its only work is OnPrepare, once a frame while it
// is active: it may draw intermediate images with its own material into the
// factory's temporary textures, then sets its properties and keyword on the
// shared composite material.
class EffectComponent {
  public:
    virtual ~EffectComponent();
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnPrepare(platform::RenderTexture& source, platform::Material& uberMaterial) {
        (void)source;
        (void)uberMaterial;
    }

    PostEffector* postEffector = nullptr;
    bool active = false;
};

// The main camera's post-processing: every frame after the camera has drawn,
// the active effects prepare in the order they were first asked for, then one
// full-screen pass through the composite (uber) material makes the picture,
// and every temporary texture goes back to the pool. All drawing uses private
// copies of the five source materials.
//
// Template settings: the materials "uberMaterial", "bloomMaterial",
// "radialBlurMaterial", "gaussianBlurMaterial", "ssaoMaterial" (descriptions
// or ".mat" paths), the textures "lut2D", "randomVectorsMap" and
// "filmGrainTextures" (resource paths), and every number below by its name.
class PostEffector final : public platform::Component {
  public:
    PostEffector();
    ~PostEffector() override;

    // The first effect of type T, or null.
    template <class T>
    T* Get() const {
        for (const auto& effect : m_EffectComponents) {
            if (auto* found = dynamic_cast<T*>(effect.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // Makes the effect of type T when it does not exist yet and switches it.
    // Switching off calls OnDisable every time; switching on calls OnEnable
    // only when it was off.
    template <class T>
    void SetActive(bool on) {
        T* effect = Get<T>();
        if (effect == nullptr) {
            auto made = std::make_unique<T>();
            made->postEffector = this;
            effect = made.get();
            m_EffectComponents.push_back(std::move(made));
        }
        if (!on) {
            effect->active = false;
            effect->OnDisable();
        } else if (!effect->active) {
            effect->active = true;
            effect->OnEnable();
        }
    }

    // Switches every effect off and forgets them all.
    void DisableAll();

    void OnEnable() override;
    void OnDisable() override;
    bool HasRenderImageHook() const override { return true; }
    void OnRenderImage(platform::RenderTexture& source,
                       platform::RenderTexture& destination) override;
    void Configure(const platform::ComponentSettings& settings) override;

    // Settings.
    platform::Ref<platform::Texture2D> lut2D;
    platform::Ref<platform::Texture2D> randomVectorsMap;
    float bloomThreshold = 1.1f;
    float bloomIntensity = 1.5f;
    float bloomRadius = 4.0f;
    float bloomSoftKnee = 0.5f;
    bool bloomAntiFlicker = false;
    float radialBlurDist = 0.5f;
    float radialBlurStrength = 0.0f;
    float gaussianBlurIntensity = 0.0f;
    float lensCurvaturePower = 1.1f;
    float grayValue = 0.0f;
    float inverseValue = 0.0f;
    float vignettingIntensity = 1.0f;
    float ssaoIntensity = 0.5f;
    float ssaoRadius = 0.2f;
    float ssaoBlurFilterDistance = 1.25f;
    platform::Vector2 fisheyeIntensity{0.05f, 0.05f};
    float filmGrainIntensity = 0.5f;
    float filmGrainTiling = 4.0f;
    std::vector<platform::Ref<platform::Texture2D>> filmGrainTextures;
    platform::Ref<platform::Material> uberMaterial;
    platform::Ref<platform::Material> bloomMaterial;
    platform::Ref<platform::Material> radialBlurMaterial;
    platform::Ref<platform::Material> gaussianBlurMaterial;
    platform::Ref<platform::Material> ssaoMaterial;

    // Run-time state the effects read.
    platform::Ref<platform::Camera> m_Camera;
    std::vector<std::unique_ptr<EffectComponent>> m_EffectComponents;
    std::unique_ptr<RenderTextureFactory> m_RenderTextureFactory;
    platform::Material* m_UberMaterial = nullptr;
    platform::Material* m_BloomMaterial = nullptr;
    platform::Material* m_RadialBlurMaterial = nullptr;
    platform::Material* m_GaussianMaterial = nullptr;
    platform::Material* m_SSAOMaterial = nullptr;

  protected:
    void InitMaterial();
    // The copy when there is one; none without a source; else a new hidden copy.
    platform::Material* CreateMtlInstance(platform::Material* mtlInstance,
                                          platform::Material* srcMtl);

  private:
    // The copies, and the source materials the template described.
    std::vector<std::unique_ptr<platform::Material>> copies_;
    std::vector<std::unique_ptr<platform::Material>> described_;
};

}  // namespace qt
