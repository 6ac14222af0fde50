#pragma once

#include <array>

#include "game/render/post_effector.h"
#include "platform/math/vector2.h"

namespace qt {

// Bright parts glow: a half-size prefilter, a halving pyramid of up to six
// levels down and back up, the result added in the composite pass.
class BloomComponent final : public EffectComponent {
  public:
    static constexpr int k_MaxPyramidBlurLevel = 6;
    void OnPrepare(platform::RenderTexture& source, platform::Material& uberMaterial) override;

    // The last frame's pyramid sizes, prefilter first (for tests and tuning).
    int lastIterations() const { return last_iterations_; }

    std::array<platform::RenderTexture*, k_MaxPyramidBlurLevel> m_BlurBuffer1{};
    std::array<platform::RenderTexture*, k_MaxPyramidBlurLevel> m_BlurBuffer2{};

  private:
    int last_iterations_ = 0;
};

// Ambient occlusion at full size in half floats, blurred once each way.
class SSAOComponent final : public EffectComponent {
  public:
    void OnPrepare(platform::RenderTexture& source, platform::Material& uberMaterial) override;
    int m_BlurIterations = 1;
};

// A separable blur at half size, mixed in by its intensity (the level panel's
// blurred board).
class GaussianBlurComponent final : public EffectComponent {
  public:
    void OnPrepare(platform::RenderTexture& source, platform::Material& uberMaterial) override;
};

// A blur towards the middle at quarter size.
class RadialBlurComponent final : public EffectComponent {
  public:
    void OnPrepare(platform::RenderTexture& source, platform::Material& uberMaterial) override;
};

// Colour grading through a lookup strip of square tiles.
class LutComponent final : public EffectComponent {
  public:
    void OnPrepare(platform::RenderTexture& source, platform::Material& uberMaterial) override;
};

// Grain from one of three textures and one colour channel, chosen at random
// each frame while it is strong enough to see.
class FilmGrainComponent final : public EffectComponent {
  public:
    void OnPrepare(platform::RenderTexture& source, platform::Material& uberMaterial) override;
};

// A barrel distortion, zoomed so that the image's corner comes back to the edge.
class LensCurvatureComponent final : public EffectComponent {
  public:
    void OnPrepare(platform::RenderTexture& source, platform::Material& uberMaterial) override;

  protected:
    friend struct LensCurvatureProbe;
    platform::Vector2 ApplyLensCurvature(platform::Vector2 uv, float barrelPower) const;
};

class FisheyeComponent final : public EffectComponent {
  public:
    void OnPrepare(platform::RenderTexture& source, platform::Material& uberMaterial) override;
};

class GrayComponent final : public EffectComponent {
  public:
    void OnPrepare(platform::RenderTexture& source, platform::Material& uberMaterial) override;
};

class InverseComponent final : public EffectComponent {
  public:
    void OnPrepare(platform::RenderTexture& source, platform::Material& uberMaterial) override;
};

class VignettingComponent final : public EffectComponent {
  public:
    void OnPrepare(platform::RenderTexture& source, platform::Material& uberMaterial) override;
};

}  // namespace qt
