#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace gl {

// Which GLSL dialect a program is compiled for: the desktop's 3.30 core or
// the web's ES 3.00. Every shader source compiles as both.
enum class GlslDialect { Core330, Es300 };

// One shader source: vertex and fragment stage in one text, separated by the
// VERTEX and FRAGMENT defines, with its passes (PASS_0, PASS_1, ...) and the
// keywords it reacts to. A keyword becomes a #define of its own name.
struct ShaderSource {
    std::string_view name;
    std::string_view text;
    int passCount;
    std::span<const std::string_view> keywords;
};

// A variant of the lit surface that the renderer picks by itself, for a
// material with a main texture (the level sign's digits): the texture paints
// the surface through the mesh's uv.
inline constexpr std::string_view kMainTextureKeyword = "QT_MAIN_TEXTURE";

// Keywords whose effect a strength of 0 leaves out of the picture: a material
// with the keyword on and its strength at 0 is drawn with the variant without it.
// The software renderer pays for a branch skipped at run time as for one taken
// (a film grain faded out cost the composite pass a sixth of its time).
struct StrengthKeyword {
    std::string_view keyword;
    std::string_view strength;
};
inline constexpr std::array<StrengthKeyword, 1> kStrengthKeywords{
    {{"FILM_GRAIN", "_FilmGrainIntensity"}}};

// The source an engine shader name draws with: the lit surface for every
// world shader it does not know by name.
const ShaderSource& SourceFor(std::string_view shaderName);
// Every source, for tests that compile them all.
std::span<const ShaderSource> AllSources();
const ShaderSource& CopySource();
const ShaderSource& InterfaceSource();
const ShaderSource& SkySource();

// The full text of one stage of one variant: the dialect's prelude, the
// stage, pass and level-of-detail defines, one define per enabled keyword
// (`keywordMask` bit i for `source.keywords[i]`), then the source.
std::string BuildStage(const ShaderSource& source, GlslDialect dialect, bool vertexStage, int pass,
                       unsigned keywordMask, int lod);

}  // namespace gl
