/*
 * Runs the camera's post-processing: effects write their values into one composite material, and a
 * single full-screen pass then draws the result. Configure fills the source materials, textures
 * and numbers, OnEnable finds the camera, and OnRenderImage makes the private material copies when
 * they are first needed. The effects share the composite material and the factory's temporary
 * textures, so within a frame the order is fixed: clear keywords, prepare, draw, release.
 * Disabling drops the effects and textures but keeps the material copies for the next time.
 */
#include "game/render/post_effector.h"

#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/render/graphics.h"
#include "platform/render/material_description.h"

namespace qt {

EffectComponent::~EffectComponent() = default;

PostEffector::PostEffector() : m_RenderTextureFactory(std::make_unique<RenderTextureFactory>()) {
    // Room for the usual effects without regrowth; it is not a limit.
    m_EffectComponents.reserve(12);
}

PostEffector::~PostEffector() = default;

// OnDisable runs for each effect, even one already switched off, so an effect must bear repeated
// calls. Clearing the list destroys them, so pointers obtained from Get are dead afterwards, and a
// later SetActive builds a new effect with fresh state.
void PostEffector::DisableAll() {
    for (const auto& effect : m_EffectComponents) {
        effect->OnDisable();
    }
    m_EffectComponents.clear();
}

void PostEffector::OnEnable() {
    // Taken from the same game object; effects such as the lens curvature read it while preparing.
    m_Camera = platform::Ref<platform::Camera>(gameObject().GetComponent<platform::Camera>());
}

void PostEffector::OnDisable() {
    DisableAll();
    m_RenderTextureFactory->ReleaseAll();
}

// Returns an existing copy first, so a source replaced later does not change a copy already made.
// With no source it returns null and the next frame tries again.
platform::Material* PostEffector::CreateMtlInstance(platform::Material* mtlInstance,
                                                    platform::Material* srcMtl) {
    if (mtlInstance != nullptr) {
        return mtlInstance;
    }
    if (srcMtl == nullptr) {
        return nullptr;
    }
    auto copy = std::make_unique<platform::Material>(*srcMtl);
    copy->set_hideFlags(platform::HideFlags::HideAndDontSave);
    // copies_ owns the material and the m_ pointers only borrow it. Growing the vector moves the
    // unique_ptrs, not the materials, so earlier pointers stay valid.
    copies_.push_back(std::move(copy));
    return copies_.back().get();
}

void PostEffector::InitMaterial() {
    m_UberMaterial = CreateMtlInstance(m_UberMaterial, uberMaterial.get());
    m_BloomMaterial = CreateMtlInstance(m_BloomMaterial, bloomMaterial.get());
    m_RadialBlurMaterial = CreateMtlInstance(m_RadialBlurMaterial, radialBlurMaterial.get());
    m_GaussianMaterial = CreateMtlInstance(m_GaussianMaterial, gaussianBlurMaterial.get());
    m_SSAOMaterial = CreateMtlInstance(m_SSAOMaterial, ssaoMaterial.get());
}

void PostEffector::OnRenderImage(platform::RenderTexture& source,
                                 platform::RenderTexture& destination) {
    // Called every frame, but cheap once the copies exist; this lets a source that is set late
    // still be picked up.
    InitMaterial();
    if (m_UberMaterial == nullptr) {
        // Without a composite material the picture is passed on unchanged and no effect prepares.
        platform::Graphics::Blit(&source, &destination);
        return;
    }
    // Keywords would otherwise last from frame to frame, and an effect switched off since then
    // would still show.
    m_UberMaterial->DisableAllKeywords();
    // By index: an effect's preparation may not add effects, but stays safe if one does.
    for (std::size_t i = 0; i < m_EffectComponents.size(); ++i) {
        EffectComponent& effect = *m_EffectComponents[i];
        if (effect.active) {
            effect.OnPrepare(source, *m_UberMaterial);
        }
    }
    platform::Graphics::Blit(&source, &destination, m_UberMaterial, 0);
    // Must follow the composite pass, which may still sample the textures the effects drew into.
    m_RenderTextureFactory->ReleaseAll();
}

// A key that is absent leaves its field as it was, so defaults and earlier settings survive a
// partial template.
void PostEffector::Configure(const platform::ComponentSettings& settings) {
    const platform::Json& json = settings.json();
    auto material = [&](const char* key, platform::Ref<platform::Material>& out) {
        if (!json.contains(key)) {
            return;
        }
        std::unique_ptr<platform::Material> owned;
        platform::Material* made =
            platform::MaterialFromSetting(json[key], settings.source(), owned);
        // A material built for this setting arrives in owned and is stored in described_, which
        // keeps it alive as long as the effector. Moving the owner does not move the material, so
        // made stays valid.
        if (owned) {
            described_.push_back(std::move(owned));
        }
        out = platform::Ref<platform::Material>(made);
    };
    material("uberMaterial", uberMaterial);
    material("bloomMaterial", bloomMaterial);
    material("radialBlurMaterial", radialBlurMaterial);
    material("gaussianBlurMaterial", gaussianBlurMaterial);
    material("ssaoMaterial", ssaoMaterial);
    auto texture = [&](const char* key, platform::Ref<platform::Texture2D>& out) {
        if (settings.Has(key)) {
            out = platform::Ref<platform::Texture2D>(
                platform::Resources::Load<platform::Texture2D>(settings.String(key)));
        }
    };
    texture("lut2D", lut2D);
    texture("randomVectorsMap", randomVectorsMap);
    if (settings.Has("filmGrainTextures")) {
        // The new list replaces the old one instead of adding to it; FilmGrainComponent picks from
        // it by index.
        filmGrainTextures.clear();
        for (const std::string& path : settings.Strings("filmGrainTextures")) {
            filmGrainTextures.emplace_back(platform::Resources::Load<platform::Texture2D>(path));
        }
    }
    // Each number passes its current value as the fallback.
    bloomThreshold = settings.Float("bloomThreshold", bloomThreshold);
    bloomIntensity = settings.Float("bloomIntensity", bloomIntensity);
    bloomRadius = settings.Float("bloomRadius", bloomRadius);
    bloomSoftKnee = settings.Float("bloomSoftKnee", bloomSoftKnee);
    bloomAntiFlicker = settings.Bool("bloomAntiFlicker", bloomAntiFlicker);
    radialBlurDist = settings.Float("radialBlurDist", radialBlurDist);
    radialBlurStrength = settings.Float("radialBlurStrength", radialBlurStrength);
    gaussianBlurIntensity = settings.Float("gaussianBlurIntensity", gaussianBlurIntensity);
    lensCurvaturePower = settings.Float("lensCurvaturePower", lensCurvaturePower);
    grayValue = settings.Float("grayValue", grayValue);
    inverseValue = settings.Float("inverseValue", inverseValue);
    vignettingIntensity = settings.Float("vignettingIntensity", vignettingIntensity);
    ssaoIntensity = settings.Float("ssaoIntensity", ssaoIntensity);
    ssaoRadius = settings.Float("ssaoRadius", ssaoRadius);
    ssaoBlurFilterDistance = settings.Float("ssaoBlurFilterDistance", ssaoBlurFilterDistance);
    fisheyeIntensity = settings.Vec2("fisheyeIntensity", fisheyeIntensity);
    filmGrainIntensity = settings.Float("filmGrainIntensity", filmGrainIntensity);
    filmGrainTiling = settings.Float("filmGrainTiling", filmGrainTiling);
}

}  // namespace qt
