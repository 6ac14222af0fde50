/*
 * Looks up the engine's number for each shader property name, so that the render code can set
 * properties by integer instead of by string. The lookups run during the program's static
 * initialisation, in the order written here. Their order against statics in other source files is
 * not fixed, so another static's initialiser must not rely on these values. A new property needs a
 * line here and a declaration in the header.
 */
#include "game/render/shader_ids.h"

#include "platform/render/shader.h"

namespace qt {

// The string must match the name in the shader exactly; the compiler cannot notice a misspelling.
const int ShaderIDs::_MainTex = platform::Shader::PropertyToID("_MainTex");
const int ShaderIDs::_Color = platform::Shader::PropertyToID("_Color");
// RenderSetting sets this and the next three as global shader values, not on one material.
const int ShaderIDs::_GlobalColor = platform::Shader::PropertyToID("_GlobalColor");
const int ShaderIDs::_FogHeight = platform::Shader::PropertyToID("_FogHeight");
const int ShaderIDs::_FogColor = platform::Shader::PropertyToID("_FogColor");
const int ShaderIDs::_Wind = platform::Shader::PropertyToID("_Wind");
const int ShaderIDs::_Threshold = platform::Shader::PropertyToID("_Threshold");
const int ShaderIDs::_Curve = platform::Shader::PropertyToID("_Curve");
const int ShaderIDs::_PrefilterOffs = platform::Shader::PropertyToID("_PrefilterOffs");
const int ShaderIDs::_SampleScale = platform::Shader::PropertyToID("_SampleScale");
const int ShaderIDs::_BaseTex = platform::Shader::PropertyToID("_BaseTex");
const int ShaderIDs::_BloomTex = platform::Shader::PropertyToID("_BloomTex");
const int ShaderIDs::_Bloom_Settings = platform::Shader::PropertyToID("_Bloom_Settings");
const int ShaderIDs::_Bloom_Tint = platform::Shader::PropertyToID("_Bloom_Tint");
// LutComponent sets this together with _Lut_Params, whose values come from the size of this
// texture.
const int ShaderIDs::_Lut2DTex = platform::Shader::PropertyToID("_Lut2DTex");
const int ShaderIDs::_Lut_Params = platform::Shader::PropertyToID("_Lut_Params");
const int ShaderIDs::_Lut3DTex = platform::Shader::PropertyToID("_Lut3DTex");
const int ShaderIDs::_GaussianBlurIntensity =
    platform::Shader::PropertyToID("_GaussianBlurIntensity");
const int ShaderIDs::_GaussianBlurTex = platform::Shader::PropertyToID("_GaussianBlurTex");
const int ShaderIDs::_SeparableBlurOffsets =
    platform::Shader::PropertyToID("_SeparableBlurOffsets");
const int ShaderIDs::_SampleDist = platform::Shader::PropertyToID("_SampleDist");
const int ShaderIDs::_BlurStrength = platform::Shader::PropertyToID("_BlurStrength");
const int ShaderIDs::_RadialBlurTex = platform::Shader::PropertyToID("_RadialBlurTex");
// The power and the zoom below belong together: the zoom is worked out from the power and the
// camera's aspect.
const int ShaderIDs::_LensCurvatureBarrelPower =
    platform::Shader::PropertyToID("_LensCurvatureBarrelPower");
const int ShaderIDs::_LensCurvatureZoom = platform::Shader::PropertyToID("_LensCurvatureZoom");
// This value, the inverse and the vignetting are written only from 0.01 upwards; below that their
// keyword stays off.
const int ShaderIDs::_GrayValue = platform::Shader::PropertyToID("_GrayValue");
const int ShaderIDs::_InverseValue = platform::Shader::PropertyToID("_InverseValue");
const int ShaderIDs::_VignettingIntensity = platform::Shader::PropertyToID("_VignettingIntensity");
const int ShaderIDs::_FishEyeIntensity = platform::Shader::PropertyToID("_FishEyeIntensity");
const int ShaderIDs::_EmissionIntensity1 = platform::Shader::PropertyToID("_EmissionIntensity1");
const int ShaderIDs::_EmissionIntensity2 = platform::Shader::PropertyToID("_EmissionIntensity2");
const int ShaderIDs::_DissolveMap = platform::Shader::PropertyToID("_DissolveMap");
const int ShaderIDs::_DissolveThreshold = platform::Shader::PropertyToID("_DissolveThreshold");
const int ShaderIDs::_DissolveColor = platform::Shader::PropertyToID("_DissolveColor");
const int ShaderIDs::_DissolveEdgeColor = platform::Shader::PropertyToID("_DissolveEdgeColor");
// Intensity and tiling are set whenever film grain prepares, while texture and channel are set
// only above its threshold.
const int ShaderIDs::_FilmGrainIntensity = platform::Shader::PropertyToID("_FilmGrainIntensity");
const int ShaderIDs::_FilmGrainTex = platform::Shader::PropertyToID("_FilmGrainTex");
const int ShaderIDs::_FilmGrainChannel = platform::Shader::PropertyToID("_FilmGrainChannel");
const int ShaderIDs::_FilmGrainTiling = platform::Shader::PropertyToID("_FilmGrainTiling");

}  // namespace qt
