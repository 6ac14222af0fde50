/*
 * Prepares three effects for the composite pass: two blurs at reduced size and ambient occlusion
 * at full size. Each method checks what it needs, draws into targets taken from the effector's
 * factory, then hands the uber material a texture and a keyword. When a check fails it returns
 * before touching either material, so the keyword is not enabled by that call.
 */
#include "game/render/effect_components.h"
#include "game/render/shader_ids.h"
#include "platform/render/graphics.h"
#include "platform/render/shader.h"

namespace qt {

void GaussianBlurComponent::OnPrepare(platform::RenderTexture& source,
                                      platform::Material& uberMaterial) {
    PostEffector& effector = *postEffector;
    RenderTextureFactory* factory = effector.m_RenderTextureFactory.get();
    platform::Material* gaussian = effector.m_GaussianMaterial;
    if (effector.gaussianBlurIntensity < 0.01f || factory == nullptr || gaussian == nullptr) {
        return;
    }
    // Both blits use pass 0 of one material, and only this vector tells them apart. It has to be
    // set before each blit: first along x from the source, then along y from that result.
    gaussian->SetVector(ShaderIDs::_SeparableBlurOffsets, {1, 0, 0, 0});
    platform::RenderTexture* across = factory->Get(source.width() / 2, source.height() / 2);
    platform::Graphics::Blit(&source, across, gaussian, 0);
    gaussian->SetVector(ShaderIDs::_SeparableBlurOffsets, {0, 1, 0, 0});
    platform::RenderTexture* blurred = factory->Get(across->width(), across->height());
    platform::Graphics::Blit(across, blurred, gaussian, 0);

    // The intensity reaches only the composite. The blurred texture is the same at 0.1 as at 1, so
    // a fade changes the mix and not the blur width.
    uberMaterial.SetFloat(ShaderIDs::_GaussianBlurIntensity, effector.gaussianBlurIntensity);
    uberMaterial.SetTexture(ShaderIDs::_GaussianBlurTex, blurred);
    uberMaterial.EnableKeyword("GAUSSIAN_BLUR");
}

void RadialBlurComponent::OnPrepare(platform::RenderTexture& source,
                                    platform::Material& uberMaterial) {
    PostEffector& effector = *postEffector;
    RenderTextureFactory* factory = effector.m_RenderTextureFactory.get();
    platform::Material* radial = effector.m_RadialBlurMaterial;
    if (effector.radialBlurStrength < 0.01f || factory == nullptr || radial == nullptr) {
        return;
    }
    // The distance shapes the blur itself, while the strength below goes only to the composite. A
    // 1920x1080 source is blurred at 480x270.
    radial->SetFloat(ShaderIDs::_SampleDist, effector.radialBlurDist);
    platform::RenderTexture* blurred = factory->Get(source.width() / 4, source.height() / 4);
    platform::Graphics::Blit(&source, blurred, radial, 0);
    uberMaterial.SetFloat(ShaderIDs::_BlurStrength, effector.radialBlurStrength);
    uberMaterial.SetTexture(ShaderIDs::_RadialBlurTex, blurred);
    uberMaterial.EnableKeyword("RADIAL_BLUR");
}

void SSAOComponent::OnPrepare(platform::RenderTexture& source, platform::Material& uberMaterial) {
    PostEffector& effector = *postEffector;
    RenderTextureFactory* factory = effector.m_RenderTextureFactory.get();
    platform::Material* ssao = effector.m_SSAOMaterial;
    const platform::Camera* camera = effector.m_Camera.get();
    // Unlike the blurs, there is no strength threshold here: with an intensity of 0 the passes
    // still run. The camera is required because its matrices are read below.
    if (camera == nullptr || factory == nullptr || ssao == nullptr) {
        return;
    }
    // Function-local statics, so each name is looked up once, on the first call that gets past the
    // check above.
    static const int projectionInv = platform::Shader::PropertyToID("_ProjectionInv");
    static const int rand = platform::Shader::PropertyToID("_Rand");
    static const int radius = platform::Shader::PropertyToID("_Radius");
    static const int radius2 = platform::Shader::PropertyToID("_Radius2");
    static const int intensity = platform::Shader::PropertyToID("_Intensity");
    static const int blurFilterDistance = platform::Shader::PropertyToID("_BlurFilterDistance");
    static const int axis = platform::Shader::PropertyToID("_Axis");
    static const int aoTex = platform::Shader::PropertyToID("_AOTex");

    const platform::Matrix4x4 projection =
        platform::GL::GetGPUProjectionMatrix(camera->projectionMatrix(), false);
    // Despite the property name this inverts projection times view, so it leads from clip space
    // back to world space and not just to view space. GetGPUProjectionMatrix first adapts the
    // projection to the graphics API's conventions, and the inverse must match those.
    ssao->SetMatrix(projectionInv, (projection * camera->worldToCameraMatrix()).inverse());
    ssao->SetTexture(rand, effector.randomVectorsMap.get());
    ssao->SetFloat(radius, effector.ssaoRadius);
    ssao->SetFloat(radius2, effector.ssaoRadius * effector.ssaoRadius);
    ssao->SetFloat(intensity, effector.ssaoIntensity);
    ssao->SetFloat(blurFilterDistance, effector.ssaoBlurFilterDistance);

    const platform::RenderTextureFormat half = platform::RenderTextureFormat::ARGBHalf;
    platform::RenderTexture* a = factory->Get(source.width(), source.height(), half);
    platform::Graphics::Blit(&source, a, ssao, 0);
    // Each round blurs along x from a into b, then along y from b into a new a, so a holds the
    // latest image after every round. With m_BlurIterations at 0 the unblurred occlusion goes on
    // to the composite.
    for (int round = 0; round < m_BlurIterations; ++round) {
        ssao->SetVector(axis, {1, 0, 0, 0});
        platform::RenderTexture* b = factory->Get(source.width(), source.height(), half);
        platform::Graphics::Blit(a, b, ssao, 1);
        // Released only after the blit has read it. Releasing as the loop goes keeps at most two
        // of these full-size targets in use, whatever the number of rounds.
        factory->Release(a);
        ssao->SetVector(axis, {0, 1, 0, 0});
        a = factory->Get(source.width(), source.height(), half);
        platform::Graphics::Blit(b, a, ssao, 1);
        factory->Release(b);
    }
    // The last target is not released here, because the uber material still has to sample it.
    uberMaterial.SetTexture(aoTex, a);
    uberMaterial.EnableKeyword("SSAO");
}

}  // namespace qt
