/*
 * Declares the property numbers that the render code passes to materials and global shader values.
 * The values are filled in by shader_ids.cpp, so they are not compile-time constants and cannot
 * serve as case labels or array sizes.
 */
#pragma once

namespace qt {

// The engine's numbers of the shader properties the game sets, each field
// named after its property, all looked up once on first use.
struct ShaderIDs {
    // A field declared here but not defined there fails at link time as soon as it is used.
    static const int _MainTex;
    static const int _Color;
    static const int _GlobalColor;
    static const int _FogHeight;
    static const int _FogColor;
    static const int _Wind;
    static const int _Threshold;
    static const int _Curve;
    static const int _PrefilterOffs;
    static const int _SampleScale;
    static const int _BaseTex;
    static const int _BloomTex;
    static const int _Bloom_Settings;
    static const int _Bloom_Tint;
    static const int _Lut2DTex;
    // Holds one over the width, one over the height, and the square root of the width less one.
    static const int _Lut_Params;
    static const int _Lut3DTex;
    static const int _GaussianBlurIntensity;
    static const int _GaussianBlurTex;
    static const int _SeparableBlurOffsets;
    static const int _SampleDist;
    static const int _BlurStrength;
    static const int _RadialBlurTex;
    static const int _LensCurvatureBarrelPower;
    static const int _LensCurvatureZoom;
    static const int _GrayValue;
    static const int _InverseValue;
    static const int _VignettingIntensity;
    static const int _FishEyeIntensity;
    static const int _EmissionIntensity1;
    static const int _EmissionIntensity2;
    static const int _DissolveMap;
    static const int _DissolveThreshold;
    static const int _DissolveColor;
    static const int _DissolveEdgeColor;
    static const int _FilmGrainIntensity;
    static const int _FilmGrainTex;
    // A vector with a single 1 in the chosen channel.
    static const int _FilmGrainChannel;
    static const int _FilmGrainTiling;
};

}  // namespace qt
