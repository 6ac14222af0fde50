/*
 * Turns the look settings of a PostEffector into properties and keywords on the shared composite
 * material. Each OnPrepare here leaves the source image alone and draws nothing; it reads its
 * values through postEffector, which SetActive fills in before an effect can run. The effector
 * clears the material's keywords before the effects prepare, so an effect that returns early is
 * simply left out of that frame.
 */
#include <cmath>

#include "game/render/effect_components.h"
#include "game/render/shader_ids.h"
#include "platform/math/random.h"

namespace qt {

void LutComponent::OnPrepare(platform::RenderTexture& source, platform::Material& uberMaterial) {
    (void)source;
    const platform::Texture2D* lut = postEffector->lut2D.get();
    if (lut == nullptr) {
        return;
    }
    uberMaterial.EnableKeyword("LUT2D");
    uberMaterial.SetTexture(ShaderIDs::_Lut2DTex, postEffector->lut2D.get());
    const float width = static_cast<float>(lut->width());
    const float height = static_cast<float>(lut->height());
    // The third value is the last cell index along one side of the colour cube, which assumes a
    // strip of N tiles, each N texels wide. A 1024 by 32 table gives 1/1024, 1/32 and sqrt(1024) -
    // 1 = 31.
    uberMaterial.SetVector(ShaderIDs::_Lut_Params,
                           {1.0f / width, 1.0f / height, std::sqrt(width) - 1.0f, 1.0f});
}

void FilmGrainComponent::OnPrepare(platform::RenderTexture& source,
                                   platform::Material& uberMaterial) {
    (void)source;
    PostEffector& effector = *postEffector;
    // Texture and channel are drawn again each frame so that the grain pattern keeps changing.
    // Below the threshold the draw is skipped, but intensity, tiling and keyword are still set.
    if (effector.filmGrainIntensity >= 0.011f) {
        const int texture = platform::Random::Range(0, 3);
        const int channel = platform::Random::Range(0, 3);
        // The list may be shorter than the drawn index, or empty; then no texture is set this
        // frame, while the channel below still is.
        if (static_cast<int>(effector.filmGrainTextures.size()) > texture) {
            uberMaterial.SetTexture(
                ShaderIDs::_FilmGrainTex,
                effector.filmGrainTextures[static_cast<std::size_t>(texture)].get());
        }
        // A mask that picks one colour channel of the grain texture: channel 1 gives (0, 1, 0, 0).
        uberMaterial.SetVector(ShaderIDs::_FilmGrainChannel,
                               {channel == 0 ? 1.0f : 0.0f, channel == 1 ? 1.0f : 0.0f,
                                channel == 2 ? 1.0f : 0.0f, 0.0f});
    }
    uberMaterial.SetFloat(ShaderIDs::_FilmGrainIntensity, effector.filmGrainIntensity);
    uberMaterial.SetFloat(ShaderIDs::_FilmGrainTiling, effector.filmGrainTiling);
    uberMaterial.EnableKeyword("FILM_GRAIN");
}

// Maps the picture to -1..1 around its centre, raises the distance from the centre to barrelPower
// and maps back. The centre stays put for a positive power, and a power of 1 changes nothing.
platform::Vector2 LensCurvatureComponent::ApplyLensCurvature(platform::Vector2 uv,
                                                             float barrelPower) const {
    const platform::Camera* camera = postEffector->m_Camera.get();
    if (camera == nullptr) {
        return {0.0f, 0.0f};
    }
    const float aspect = camera->aspect();
    platform::Vector2 q{uv.x * 2.0f - 1.0f, uv.y * 2.0f - 1.0f};
    // The stretch by twice the aspect makes the distance depend on the picture's shape; it must be
    // undone by the same factor after the power.
    q.x *= 2.0f * aspect;
    const float theta = std::atan2(q.y, q.x);
    const float radius = std::pow(std::sqrt(q.x * q.x + q.y * q.y), barrelPower);
    q = {radius * std::cos(theta), radius * std::sin(theta)};
    q.x /= 2.0f * aspect;
    return {(q.x + 1.0f) * 0.5f, (q.y + 1.0f) * 0.5f};
}

void LensCurvatureComponent::OnPrepare(platform::RenderTexture& source,
                                       platform::Material& uberMaterial) {
    (void)source;
    const float power = postEffector->lensCurvaturePower;
    // The corner shows how far the curve pushes the picture's edge, and the zoom is the inverse of
    // that. With aspect 1 and power 1.1 the corner lands near 1.042, so the zoom is about 0.96.
    const platform::Vector2 corner = ApplyLensCurvature({1.0f, 1.0f}, power);
    uberMaterial.SetFloat(ShaderIDs::_LensCurvatureBarrelPower, power);
    uberMaterial.SetFloat(ShaderIDs::_LensCurvatureZoom, 1.0f / corner.x);
    uberMaterial.EnableKeyword("LENS_CURVATURE");
}

void FisheyeComponent::OnPrepare(platform::RenderTexture& source,
                                 platform::Material& uberMaterial) {
    (void)source;
    const platform::Vector2 intensity = postEffector->fisheyeIntensity;
    uberMaterial.SetVector(ShaderIDs::_FishEyeIntensity, {intensity.x, intensity.y, 0.0f, 0.0f});
    uberMaterial.EnableKeyword("FISH_EYE");
}

void GrayComponent::OnPrepare(platform::RenderTexture& source, platform::Material& uberMaterial) {
    (void)source;
    if (postEffector->grayValue < 0.01f) {
        return;
    }
    uberMaterial.SetFloat(ShaderIDs::_GrayValue, postEffector->grayValue);
    uberMaterial.EnableKeyword("GRAY");
}

void InverseComponent::OnPrepare(platform::RenderTexture& source,
                                 platform::Material& uberMaterial) {
    (void)source;
    if (postEffector->inverseValue < 0.01f) {
        return;
    }
    uberMaterial.SetFloat(ShaderIDs::_InverseValue, postEffector->inverseValue);
    uberMaterial.EnableKeyword("INVERSE");
}

void VignettingComponent::OnPrepare(platform::RenderTexture& source,
                                    platform::Material& uberMaterial) {
    (void)source;
    // RenderSetting starts its fade with this intensity at 0, so the keyword stays off until the
    // ramp reaches 0.01.
    if (postEffector->vignettingIntensity < 0.01f) {
        return;
    }
    uberMaterial.SetFloat(ShaderIDs::_VignettingIntensity, postEffector->vignettingIntensity);
    uberMaterial.EnableKeyword("VIGNETTING");
}

}  // namespace qt
