/*
 * Builds the glow image for one frame and hands it to the composite material. The source is
 * filtered into a half-size texture, shrunk step by step, then enlarged again, each upward step
 * drawing with the down image of its own size bound as base. The two buffer arrays hold textures
 * only within a call and are all null again on return. With negligible intensity, no factory or no
 * material, the composite material is left untouched.
 */
#include <algorithm>
#include <cmath>

#include "game/render/effect_components.h"
#include "game/render/shader_ids.h"
#include "platform/math/color.h"
#include "platform/render/graphics.h"

namespace qt {

void BloomComponent::OnPrepare(platform::RenderTexture& source, platform::Material& uberMaterial) {
    PostEffector& effector = *postEffector;
    RenderTextureFactory* factory = effector.m_RenderTextureFactory.get();
    platform::Material* bloom = effector.m_BloomMaterial;
    if (effector.bloomIntensity < 0.01f || factory == nullptr || bloom == nullptr) {
        return;
    }
    // A screen one pixel high has a prefilter one pixel high, not none: log2 of 0 is -inf.
    const int tw = std::max(1, source.width() / 2);
    const int th = std::max(1, source.height() / 2);
    const float logh = std::log2(static_cast<float>(th)) + effector.bloomRadius - 8.0f;
    const int whole = static_cast<int>(logh);
    // For a 1080-pixel-high source and radius 4, th is 540 and logh about 5.08, giving 5
    // iterations and a sample scale near 0.58.
    const int iterations = std::clamp(whole, 1, k_MaxPyramidBlurLevel);
    const float sampleScale = 0.5f + logh - static_cast<float>(whole);
    last_iterations_ = iterations;

    const float threshold = platform::Color(effector.bloomThreshold, 0.0f, 0.0f).linear().r;
    // The small addend keeps knee above zero when the threshold or soft knee is 0, since the curve
    // divides by it.
    const float knee = threshold * effector.bloomSoftKnee + 0.00001f;
    bloom->SetFloat(ShaderIDs::_Threshold, threshold);
    bloom->SetVector(ShaderIDs::_Curve, {threshold - knee, knee * 2.0f, 0.25f / knee, 0.0f});
    bloom->SetFloat(ShaderIDs::_PrefilterOffs, effector.bloomAntiFlicker ? -0.5f : 0.0f);
    bloom->SetFloat(ShaderIDs::_SampleScale, sampleScale);
    if (effector.bloomAntiFlicker) {
        bloom->EnableKeyword("ANTI_FLICKER");
    }

    platform::RenderTexture* prefiltered = factory->Get(tw, th);
    platform::Graphics::Blit(&source, prefiltered, bloom, 0);

    platform::RenderTexture* last = prefiltered;
    for (int level = 0; level < iterations; ++level) {
        platform::RenderTexture* down =
            factory->Get(std::max(1, last->width() / 2), std::max(1, last->height() / 2));
        m_BlurBuffer1[static_cast<std::size_t>(level)] = down;
        platform::Graphics::Blit(last, down, bloom, level == 0 ? 1 : 2);
        last = down;
    }
    // The smallest image is already in last, so the climb starts one level above it. With a single
    // iteration nothing runs here and the result is the down image itself.
    for (int level = iterations - 2; level >= 0; --level) {
        platform::RenderTexture* base = m_BlurBuffer1[static_cast<std::size_t>(level)];
        bloom->SetTexture(ShaderIDs::_BaseTex, base);
        platform::RenderTexture* up = factory->Get(base->width(), base->height());
        m_BlurBuffer2[static_cast<std::size_t>(level)] = up;
        platform::Graphics::Blit(last, up, bloom, 3);
        last = up;
    }
    platform::RenderTexture* result = last;

    for (int i = 0; i < k_MaxPyramidBlurLevel; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // The result must stay out of the pool because the composite pass still samples it.
        if (m_BlurBuffer1[slot] != nullptr && m_BlurBuffer1[slot] != result) {
            factory->Release(m_BlurBuffer1[slot]);
        }
        if (m_BlurBuffer2[slot] != nullptr && m_BlurBuffer2[slot] != result) {
            factory->Release(m_BlurBuffer2[slot]);
        }
        // Nulling the slots stops a later frame with fewer levels from releasing these textures
        // again.
        m_BlurBuffer1[slot] = nullptr;
        m_BlurBuffer2[slot] = nullptr;
    }
    factory->Release(prefiltered);

    uberMaterial.SetTexture(ShaderIDs::_BloomTex, result);
    uberMaterial.SetVector(ShaderIDs::_Bloom_Settings,
                           {sampleScale, effector.bloomIntensity, 0.0f, 0.0f});
    uberMaterial.EnableKeyword("BLOOM");
}

}  // namespace qt
