/*
 * Holds the GLSL texts the GL backend draws with and assembles compilable stages from them. One
 * text serves both stages through its VERTEX and FRAGMENT guards, and a ShaderSource ties it to a
 * name, a pass count and an ordered keyword list. SourceFor finds an entry by name; BuildStage
 * then puts the version and the stage, pass, detail and keyword defines in front of its text. The
 * entries are views, so the strings behind them are constants or function-local statics, built on
 * first use and left unchanged afterwards.
 */
#include "backends/gl/shader_library.h"

#include <array>

namespace gl {
namespace {

// Shared by every full-screen pass: one triangle that covers the target,
// made from the vertex index alone.
constexpr std::string_view kFullScreenVertex = R"(
#ifdef VERTEX
out vec2 v_Uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
#endif
)";

// The world's surface: flat shaded with each face's own normal (every corner
// of a face carries it), turned towards the viewer; a warm sun from the upper
// left, a cool fill from the sky, fog towards the low horizon colour. The
// light is worked out per corner, as it is the same all over a face; the fog
// per pixel. "_Wind" sways what sets "_WindWeight".
constexpr std::string_view kLit = R"(
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec4 a_Color;
layout(location = 2) in vec2 a_Emission;
layout(location = 3) in vec3 a_Normal;
uniform mat4 qt_Model;
uniform mat4 qt_View;
uniform mat4 qt_Proj;
uniform float qt_Time;
uniform vec3 qt_ViewDirection;
uniform float _Wind;
uniform float _WindWeight;
uniform vec4 _Color;
uniform vec4 _GlobalColor;
uniform float _EmissionIntensity1;
out vec3 v_Lit;
out float v_Below;
out float v_Depth;
#ifdef DISSOLVE_EFFECT
out vec3 v_Local;
#endif
#ifdef QT_MAIN_TEXTURE
out vec2 v_Uv;
#endif
const vec3 kSun = vec3(-0.55, 0.75, 0.37);
const vec3 kSunColor = vec3(1.0, 0.94, 0.82);
const vec3 kSkyColor = vec3(0.78, 0.88, 1.0);
void main() {
    vec4 world = qt_Model * vec4(a_Position, 1.0);
#if QT_LOD >= 300
    float sway = _Wind * _WindWeight * max(a_Position.y + 0.5, 0.0);
    world.x += sin(qt_Time * 1.7 + world.z * 0.9) * 0.05 * sway;
    world.z += cos(qt_Time * 1.3 + world.x * 0.7) * 0.04 * sway;
#endif
#ifdef DISSOLVE_EFFECT
    v_Local = a_Position;
#endif
#ifdef QT_MAIN_TEXTURE
    v_Uv = a_Emission;  // a mesh's uv travels in its emission channel
#endif
    vec4 view = qt_View * world;
    v_Depth = -view.z;
    v_Below = -world.y * 0.22;
    gl_Position = qt_Proj * view;

    // Normals go through the model's cofactor matrix, right under uneven scale.
    mat3 model = mat3(qt_Model);
    vec3 normal = mat3(cross(model[1], model[2]), cross(model[2], model[0]),
                       cross(model[0], model[1])) * a_Normal;
    float length2 = dot(normal, normal);
    normal = length2 > 1e-20 ? normal * inversesqrt(length2) : vec3(0.0, 1.0, 0.0);
    if (dot(normal, qt_ViewDirection) > 0.0) {
        normal = -normal;
    }
    // The vertex's alpha says how far the material's colour paints it.
    vec3 paint = mix(vec3(1.0), _Color.rgb, a_Color.a);
    vec3 base = a_Color.rgb * paint * _GlobalColor.rgb;
    // The same light at every quality, so that the palette holds without post-processing.
    vec3 light = vec3(0.30, 0.27, 0.24);
    light += kSunColor * max(dot(normal, normalize(kSun)), 0.0) * 0.62;
    light += kSkyColor * (0.5 + 0.5 * normal.y) * 0.26;
    v_Lit = base * light + base * _EmissionIntensity1 * 0.6 * a_Emission.x;
}
#endif
#ifdef FRAGMENT
in vec3 v_Lit;
in float v_Below;
in float v_Depth;
uniform vec4 _Color;
uniform vec4 _GlobalColor;
uniform vec4 _FogColor;
uniform float _FogHeight;
#ifdef DISSOLVE_EFFECT
in vec3 v_Local;
uniform sampler2D _DissolveMap;
uniform float _DissolveThreshold;
uniform vec4 _DissolveColor;
uniform vec4 _DissolveEdgeColor;
#endif
#ifdef QT_MAIN_TEXTURE
in vec2 v_Uv;
uniform sampler2D _MainTex;
#endif
out vec4 o_Color;
const vec3 kHorizon = vec3(0.984, 0.890, 0.769);
void main() {
    vec3 color = v_Lit;
#ifdef QT_MAIN_TEXTURE
    color *= texture(_MainTex, v_Uv).rgb;
#endif
#ifdef DISSOLVE_EFFECT
    float noise = texture(_DissolveMap, v_Local.xy * 0.5 + 0.5).r;
    if (noise < _DissolveThreshold) {
        discard;
    }
    float edge = smoothstep(_DissolveThreshold, _DissolveThreshold + 0.12, noise);
    if (_DissolveThreshold > 0.0) {
        color = mix(mix(_DissolveEdgeColor.rgb, _DissolveColor.rgb, edge), color, edge);
    }
#endif
    // Lower things and far things sink into the fog.
    float below = clamp(v_Below, 0.0, 0.7);
    float far = 1.0 - exp(-_FogHeight * 60.0 * max(v_Depth - 14.0, 0.0));
    float fog = clamp(max(below, far), 0.0, 1.0);
    color = mix(color, kHorizon, fog);
#if QT_LOD < 200
    // Without post-processing there is no colour lookup: the same grade here (a touch
    // warmer, a little more contrast; the lookup strip is made with it).
    color = (color + (color - 0.5) * 0.08) * vec3(1.03, 1.0, 0.96);
#endif
    // The fog colour also lights the whole picture: it rises from black at start-up.
    o_Color = vec4(color * _FogColor.rgb, _Color.a * _GlobalColor.a);
}
#endif
)";

// The background where a camera clears to its sky: the sky's colour above,
// the fog's horizon colour below; "_TopColor" and "_BottomColor" replace them
// when a material gives them (the level select pages).
constexpr std::string_view kSky = R"(
#ifdef VERTEX
out vec2 v_Uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_Uv;
uniform vec4 _TopColor;
uniform vec4 _BottomColor;
uniform vec4 _FogColor;
out vec4 o_Color;
void main() {
    float t = smoothstep(0.0, 1.0, v_Uv.y);
    o_Color = vec4(mix(_BottomColor.rgb, _TopColor.rgb, t) * _FogColor.rgb, 1.0);
}
#endif
)";

// The level select screen's backdrop: a mesh (a quad behind the pages) shaded
// from "_BottomColor" at its lower edge to "_TopColor" at its upper edge, in its
// own space, so the page colours follow the quad wherever the canvas puts it.
constexpr std::string_view kLowpolyBackground = R"(
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
uniform mat4 qt_Model;
uniform mat4 qt_View;
uniform mat4 qt_Proj;
out float v_Height;
void main() {
    v_Height = a_Position.y + 0.5;
    gl_Position = qt_Proj * qt_View * qt_Model * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in float v_Height;
uniform vec4 _TopColor;
uniform vec4 _BottomColor;
uniform vec4 _FogColor;
out vec4 o_Color;
void main() {
    float t = smoothstep(0.0, 1.0, clamp(v_Height, 0.0, 1.0));
    o_Color = vec4(mix(_BottomColor.rgb, _TopColor.rgb, t) * _FogColor.rgb, 1.0);
}
#endif
)";

// Interface quads: a texture (white without one) times the vertex colour. With
// ALPHA_ONLY (text glyphs, one-channel pictures) the texture gives coverage only:
// its red channel, where a one-byte texture holds its alpha, scales the vertex
// colour's alpha.
constexpr std::string_view kInterface = R"(
#ifdef VERTEX
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform vec2 qt_ScreenSize;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = vec4(a_Position / qt_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
#ifdef ALPHA_ONLY
    o_Color = vec4(v_Color.rgb, v_Color.a * texture(_MainTex, v_Uv).r);
#else
    o_Color = texture(_MainTex, v_Uv) * v_Color;
#endif
}
#endif
)";

// Has no vertex stage of its own: v_Uv comes from kFullScreenVertex, which FullScreenTexts puts in
// front, and the two declarations must agree in name and type or the program does not link. The
// same holds for the other fragment-only texts below. Alpha is copied along with the colour here,
// where those others write 1.
constexpr std::string_view kCopy = R"(
#ifdef FRAGMENT
in vec2 v_Uv;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
    o_Color = texture(_MainTex, v_Uv);
}
#endif
)";

// The composite pass of the post-processing stack: every effect the
// keywords name, applied to the camera image in one pass.
constexpr std::string_view kUber = R"(
#ifdef FRAGMENT
in vec2 v_Uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float qt_Time;
#ifdef BLOOM
uniform sampler2D _BloomTex;
uniform vec4 _Bloom_Settings;
#endif
#ifdef SSAO
uniform sampler2D _AOTex;
#endif
#ifdef GAUSSIAN_BLUR
uniform sampler2D _GaussianBlurTex;
uniform float _GaussianBlurIntensity;
#endif
#ifdef RADIAL_BLUR
uniform sampler2D _RadialBlurTex;
uniform float _BlurStrength;
#endif
#ifdef LUT2D
uniform sampler2D _Lut2DTex;
uniform vec4 _Lut_Params;
#endif
#ifdef FILM_GRAIN
uniform sampler2D _FilmGrainTex;
uniform vec4 _FilmGrainChannel;
uniform float _FilmGrainIntensity;
uniform float _FilmGrainTiling;
#endif
#ifdef LENS_CURVATURE
uniform float _LensCurvatureBarrelPower;
uniform float _LensCurvatureZoom;
#endif
#ifdef FISH_EYE
uniform vec4 _FishEyeIntensity;
#endif
#ifdef GRAY
uniform float _GrayValue;
#endif
#ifdef INVERSE
uniform float _InverseValue;
#endif
#ifdef VIGNETTING
uniform float _VignettingIntensity;
#endif
out vec4 o_Color;

vec3 LookUp(vec3 color) {
#ifdef LUT2D
    vec3 uvw = clamp(color, 0.0, 1.0);
    uvw.z *= _Lut_Params.z;
    float shift = floor(uvw.z);
    vec2 uv = uvw.xy * _Lut_Params.z * _Lut_Params.xy + _Lut_Params.xy * 0.5;
    uv.x += shift * _Lut_Params.y;
    vec3 low = texture(_Lut2DTex, uv).rgb;
    vec3 high = texture(_Lut2DTex, uv + vec2(_Lut_Params.y, 0.0)).rgb;
    return mix(low, high, uvw.z - shift);
#else
    return color;
#endif
}

void main() {
    vec2 uv = v_Uv;
    float aspect = _MainTex_TexelSize.z / max(_MainTex_TexelSize.w, 1.0);
#ifdef FISH_EYE
    vec2 centred = uv - 0.5;
    uv = 0.5 + centred * (1.0 - _FishEyeIntensity.xy * dot(centred, centred) * 4.0);
#endif
#ifdef LENS_CURVATURE
    vec2 q = uv * 2.0 - 1.0;
    q.x *= 2.0 * aspect;
    float angle = atan(q.y, q.x);
    float radius = pow(length(q), _LensCurvatureBarrelPower);
    q = radius * vec2(cos(angle), sin(angle));
    q.x /= 2.0 * aspect;
    uv = (q * _LensCurvatureZoom + 1.0) * 0.5;
#endif
#if defined(FISH_EYE) || defined(LENS_CURVATURE)
    vec3 color = texture(_MainTex, uv).rgb;
#else
    // Undistorted, each pixel is one of the camera image's: read it without
    // filtering (a software renderer's bilinear tap costs four).
    vec3 color = texelFetch(_MainTex, ivec2(uv * _MainTex_TexelSize.zw), 0).rgb;
#endif
#ifdef SSAO
    color *= texture(_AOTex, uv).r;
#endif
#ifdef RADIAL_BLUR
    float away = clamp(length(uv - 0.5) * 2.0 * _BlurStrength, 0.0, 1.0);
    color = mix(color, texture(_RadialBlurTex, uv).rgb, away);
#endif
#ifdef GAUSSIAN_BLUR
    color = mix(color, texture(_GaussianBlurTex, uv).rgb, clamp(_GaussianBlurIntensity, 0.0, 1.0));
#endif
#ifdef BLOOM
    // The pyramid's last up-sample already spread the glow: one filtered tap.
    color += texture(_BloomTex, uv).rgb * _Bloom_Settings.y;
#endif
    color = LookUp(color);
#ifdef GRAY
    color = mix(color, vec3(dot(color, vec3(0.299, 0.587, 0.114))), _GrayValue);
#endif
#ifdef INVERSE
    color = mix(color, 1.0 - color, _InverseValue);
#endif
#ifdef VIGNETTING
    vec2 fromCentre = (v_Uv - 0.5) * vec2(aspect, 1.0) * 1.6;
    color *= 1.0 - clamp(_VignettingIntensity, 0.0, 1.5) * 0.42 *
                       smoothstep(0.3, 1.0, dot(fromCentre, fromCentre));
#endif
#ifdef FILM_GRAIN
    // Faded out (all of level play) the grain is no part of the variant drawn.
    vec2 grainUv = v_Uv * vec2(aspect, 1.0) * _FilmGrainTiling;
    float grain = dot(texture(_FilmGrainTex, grainUv), _FilmGrainChannel) - 0.5;
    float luminance = dot(color, vec3(0.299, 0.587, 0.114));
    color += grain * _FilmGrainIntensity * 0.25 * (1.0 - luminance * 0.5);
#endif
    o_Color = vec4(clamp(color, 0.0, 1.0), 1.0);
}
#endif
)";

// The bloom pyramid: 0 prefilter (bright parts only), 1 first down-sample,
// 2 down-sample, 3 up-sample combined with "_BaseTex".
constexpr std::string_view kBloom = R"(
#ifdef FRAGMENT
in vec2 v_Uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _BaseTex;
uniform float _Threshold;
uniform vec3 _Curve;
uniform float _PrefilterOffs;
uniform float _SampleScale;
out vec4 o_Color;

vec3 Box4(vec2 uv) {
    vec4 d = _MainTex_TexelSize.xyxy * vec4(-1.0, -1.0, 1.0, 1.0);
    return (texture(_MainTex, uv + d.xy).rgb + texture(_MainTex, uv + d.zy).rgb +
            texture(_MainTex, uv + d.xw).rgb + texture(_MainTex, uv + d.zw).rgb) * 0.25;
}

void main() {
#if defined(PASS_0)
    vec2 uv = v_Uv + _MainTex_TexelSize.xy * _PrefilterOffs;
#ifdef ANTI_FLICKER
    vec3 m = Box4(uv);
#else
    vec3 m = texture(_MainTex, uv).rgb;
#endif
    float brightness = max(m.r, max(m.g, m.b));
    float soft = clamp(brightness - _Curve.x, 0.0, _Curve.y);
    soft = _Curve.z * soft * soft;
    m *= max(soft, brightness - _Threshold) / max(brightness, 0.00001);
    o_Color = vec4(m, 1.0);
#elif defined(PASS_1) || defined(PASS_2)
    // Half the size: the filtered tap between four texels is their mean.
    o_Color = vec4(texture(_MainTex, v_Uv).rgb, 1.0);
#else
    // A tent "_SampleScale" texels out each way from four filtered taps,
    // added to the level of the pyramid's way down.
    vec4 d = _MainTex_TexelSize.xyxy * vec4(-1.0, -1.0, 1.0, 1.0) * _SampleScale;
    vec3 s = texture(_MainTex, v_Uv + d.xy).rgb + texture(_MainTex, v_Uv + d.zy).rgb +
             texture(_MainTex, v_Uv + d.xw).rgb + texture(_MainTex, v_Uv + d.zw).rgb;
    o_Color = vec4(texture(_BaseTex, v_Uv).rgb + s * 0.25, 1.0);
#endif
}
#endif
)";

// A separable nine-tap blur along "_SeparableBlurOffsets".
constexpr std::string_view kGaussian = R"(
#ifdef FRAGMENT
in vec2 v_Uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _SeparableBlurOffsets;
out vec4 o_Color;
void main() {
    vec2 d = _SeparableBlurOffsets.xy * _MainTex_TexelSize.xy;
    vec3 s = texture(_MainTex, v_Uv).rgb * 0.2270270;
    s += (texture(_MainTex, v_Uv + d * 1.3846154).rgb + texture(_MainTex, v_Uv - d * 1.3846154).rgb) * 0.3162162;
    s += (texture(_MainTex, v_Uv + d * 3.2307692).rgb + texture(_MainTex, v_Uv - d * 3.2307692).rgb) * 0.0702703;
    o_Color = vec4(s, 1.0);
}
#endif
)";

// Samples towards the centre, "_SampleDist" apart.
constexpr std::string_view kRadialBlur = R"(
#ifdef FRAGMENT
in vec2 v_Uv;
uniform sampler2D _MainTex;
uniform float _SampleDist;
out vec4 o_Color;
void main() {
    vec2 towards = 0.5 - v_Uv;
    vec3 s = texture(_MainTex, v_Uv).rgb;
    for (int i = 1; i <= 8; ++i) {
        s += texture(_MainTex, v_Uv + towards * _SampleDist * 0.06 * float(i)).rgb;
    }
    o_Color = vec4(s / 9.0, 1.0);
}
#endif
)";

// Ambient occlusion: 0 estimates how enclosed each pixel is from the depth
// image the camera renders ("_CameraDepthTexture"), 1 blurs along "_Axis".
constexpr std::string_view kAmbientOcclusion = R"(
#ifdef FRAGMENT
in vec2 v_Uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _Rand;
uniform float _Radius;
uniform float _Intensity;
uniform float _BlurFilterDistance;
uniform vec4 _Axis;
out vec4 o_Color;
void main() {
#if defined(PASS_0)
    float depth = texture(_CameraDepthTexture, v_Uv).r;
    vec2 jitter = texture(_Rand, v_Uv * 16.0).rg * 2.0 - 1.0;
    float occlusion = 0.0;
    for (int i = 0; i < 8; ++i) {
        float angle = float(i) * 0.7853982;
        vec2 offset = vec2(cos(angle), sin(angle)) * _Radius * 0.05 + jitter * 0.002;
        float other = texture(_CameraDepthTexture, v_Uv + offset).r;
        occlusion += clamp((depth - other) * 200.0, 0.0, 1.0);
    }
    o_Color = vec4(vec3(1.0 - occlusion / 8.0 * _Intensity), 1.0);
#else
    vec2 d = _Axis.xy * _MainTex_TexelSize.xy * _BlurFilterDistance;
    vec3 s = texture(_MainTex, v_Uv).rgb * 0.4;
    s += (texture(_MainTex, v_Uv + d).rgb + texture(_MainTex, v_Uv - d).rgb) * 0.3;
    o_Color = vec4(s, 1.0);
#endif
}
#endif
)";

// Bit 0 dissolves, bit 1 textures, and a mask of 3 does both. Dissolving discards pixels whose
// noise is under _DissolveThreshold and tints a band 0.12 wide above it: at a threshold of 0.5,
// noise 0.4 is dropped, 0.56 lies halfway through the band and 0.62 keeps its plain colour. At a
// threshold of 0, noise of 0 and up stays, and the shader's test for a threshold above 0 keeps the
// edge tint off as well.
constexpr std::array<std::string_view, 2> kLitKeywords{"DISSOLVE_EFFECT", kMainTextureKeyword};
// With bit 0 set, a red value of 0.5 turns a vertex alpha of 0.8 into 0.4; with it clear, all four
// texture channels multiply the vertex colour. Either way positions are pixels from the lower
// left: on a screen 1080 wide, x = 540 becomes clip x = 0.
constexpr std::array<std::string_view, 1> kInterfaceKeywords{"ALPHA_ONLY"};
// The order here gives each keyword its mask bit, so BLOOM with LUT2D is 1 + 16 = 17. It does not
// order the effects, which kUber's text does: the lens distortions bend the lookup position first,
// then come occlusion, blurs, bloom, the colour lookup, grey, inversion, vignette and grain. The
// last two work from v_Uv, so they stay put on the screen when the image is bent. FILM_GRAIN is
// also named in kStrengthKeywords and must be spelt the same there.
constexpr std::array<std::string_view, 11> kUberKeywords{
    "BLOOM",          "SSAO",     "GAUSSIAN_BLUR", "RADIAL_BLUR", "LUT2D",     "FILM_GRAIN",
    "LENS_CURVATURE", "FISH_EYE", "GRAY",          "INVERSE",     "VIGNETTING"};
// Read by pass 0 alone, where four taps around the pixel are averaged in place of one, so that a
// single bright texel weighs less. That pass scales the colour by its excess over _Threshold: at a
// threshold of 1, a brightness of 4 keeps 3/4 of its colour, unless the soft term made from _Curve
// is larger. The floor of 0.00001 keeps a black pixel from dividing by zero.
constexpr std::array<std::string_view, 1> kBloomKeywords{"ANTI_FLICKER"};

// The full-screen sources carry the shared vertex stage in front of their text.
std::string WithFullScreenVertex(std::string_view text) {
    // Vertex indices 0, 1 and 2 give the corners (0,0), (2,0) and (0,2), which land at clip
    // positions (-1,-1), (3,-1) and (-1,3). A draw therefore needs three vertices and no
    // attributes, and v_Uv runs from 0 to 1 over the part that is visible.
    return std::string(kFullScreenVertex) + std::string(text);
}

// Owns the joined strings that the entries' text views point into. Static storage keeps them in
// place until the program ends; as temporaries inside Sources they would leave those views
// dangling.
const std::array<std::string, 7>& FullScreenTexts() {
    // Sources and AmbientOcclusionSource pick these texts by index, so one inserted in the middle
    // would give later entries the wrong shader. The blurs among them keep the picture's
    // brightness because their weights sum to 1: kGaussian has 0.2270 + 2 * 0.3162 + 2 * 0.0703,
    // the occlusion blur 0.4 + 2 * 0.3, and kRadialBlur divides nine samples by 9. A changed
    // weight has to be balanced by the others.
    static const std::array<std::string, 7> texts{WithFullScreenVertex(kCopy),
                                                  WithFullScreenVertex(kUber),
                                                  WithFullScreenVertex(kBloom),
                                                  WithFullScreenVertex(kGaussian),
                                                  WithFullScreenVertex(kRadialBlur),
                                                  WithFullScreenVertex(kAmbientOcclusion),
                                                  std::string()};
    return texts;
}

// Entries 0 to 3 are also reached by position, from the fallback of SourceFor and from SkySource,
// InterfaceSource and CopySource, so a new entry must not shift them.
const std::array<ShaderSource, 8>& Sources() {
    // The number in each row is the pass count and has to fit the PASS_n branches of the text.
    // kBloom names passes 0, 1 and 2; its fourth, pass 3, is the #else branch that adds the
    // up-sampled level to _BaseTex. A text without such branches compiles the same for any pass
    // number.
    static const std::array<ShaderSource, 8> sources{
        ShaderSource{"Lit", kLit, 1, kLitKeywords},
        ShaderSource{"Sky", kSky, 1, {}},
        ShaderSource{"Interface", kInterface, 1, kInterfaceKeywords},
        ShaderSource{"Copy", FullScreenTexts()[0], 1, {}},
        ShaderSource{"Hidden/Uber", FullScreenTexts()[1], 1, kUberKeywords},
        ShaderSource{"Hidden/Bloom", FullScreenTexts()[2], 4, kBloomKeywords},
        ShaderSource{"Hidden/GaussianBlur", FullScreenTexts()[3], 1, {}},
        ShaderSource{"Hidden/RadialBlur", FullScreenTexts()[4], 1, {}},
    };
    return sources;
}

// Pass 0 estimates and pass 1, the text's #else branch, blurs. The estimate looks at eight
// neighbours 45 degrees apart, and one whose depth is lower by 0.005 or more counts in full, as
// 0.005 * 200 = 1. Four such neighbours at an _Intensity of 1 give 1 - 4 / 8 = 0.5.
const ShaderSource& AmbientOcclusionSource() {
    static const ShaderSource source{"Hidden/SSAO", FullScreenTexts()[5], 2, {}};
    return source;
}

// Unlike Sky, this needs a mesh with positions at attribute 0 and the three matrices set. Local y
// from -0.5 to 0.5 spans the gradient: y = 0 gives a height of 0.5 and an even mix of both
// colours, and the clamp holds the end colours beyond the edges.
const ShaderSource& LowpolyBackgroundSource() {
    static const ShaderSource source{"Custom/LowpolyBackground", kLowpolyBackground, 1, {}};
    return source;
}

}  // namespace

// Joins the entries of Sources with the two kept in functions of their own. The list is made once,
// on the first call, so the span and the references SourceFor takes from it stay valid until the
// program ends. Copying an entry copies its views, not the shader text.
std::span<const ShaderSource> AllSources() {
    static const std::array<ShaderSource, 10> all = [] {
        std::array<ShaderSource, 10> list{};
        for (std::size_t i = 0; i < Sources().size(); ++i) {
            list[i] = Sources()[i];
        }
        // These slots follow the 0 to 7 filled by the loop. When Sources grows, both indices and
        // both array sizes here must grow with it, or the loop's last entry is overwritten.
        list[8] = AmbientOcclusionSource();
        list[9] = LowpolyBackgroundSource();
        return list;
    }();
    return all;
}

// Names are compared exactly, case included. An unknown or empty name gives Lit, so a caller
// cannot tell from the reference alone that nothing matched, only by looking at its name. A match
// refers to the copy in AllSources, while CopySource and its like return the entry in Sources:
// tell sources apart by name, not by address.
const ShaderSource& SourceFor(std::string_view shaderName) {
    for (const ShaderSource& source : AllSources()) {
        if (source.name == shaderName) {
            return source;
        }
    }
    return Sources()[0];
}

const ShaderSource& CopySource() {
    return Sources()[3];
}

const ShaderSource& InterfaceSource() {
    return Sources()[2];
}

const ShaderSource& SkySource() {
    return Sources()[1];
}

// The order of the parts matters: GLSL wants #version ahead of any other code, and the defines
// must stand before the text that tests them. Both stages of a program need the same mask, because
// a keyword can add a matching pair of variables, as DISSOLVE_EFFECT does with v_Local, and a
// fragment input without its vertex output does not link. For Lit, a mask of 2 with pass 0 and lod
// 300 defines PASS_0, QT_LOD 300 and QT_MAIN_TEXTURE.
std::string BuildStage(const ShaderSource& source, GlslDialect dialect, bool vertexStage, int pass,
                       unsigned keywordMask, int lod) {
    // ES gives samplers low precision unless told: the depth image and the
    // half-float targets need all their bits.
    std::string text = dialect == GlslDialect::Core330
                           ? "#version 330 core\n"
                           : "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                             "precision highp sampler2D;\nprecision highp sampler3D;\n";
    // Exactly one of the two is defined: each guarded block has a main of its own, so both
    // together would clash and neither would leave the stage without one.
    text += vertexStage ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n";
    text += "#define PASS_" + std::to_string(pass) + " 1\n";
    // Compared as a number by kLit: from 300 up the vertex stage sways with the wind, under 200
    // the fragment stage grades the colour itself, and from 200 to 299 neither happens.
    text += "#define QT_LOD " + std::to_string(lod) + "\n";
    for (std::size_t i = 0; i < source.keywords.size(); ++i) {
        // Mask bits past the end of the keyword list are ignored, so a source with no keywords has
        // the same text for every mask.
        if ((keywordMask & (1u << i)) != 0) {
            text += "#define ";
            text += source.keywords[i];
            text += " 1\n";
        }
    }
    text += "#line 1\n";
    text += source.text;
    return text;
}

}  // namespace gl
