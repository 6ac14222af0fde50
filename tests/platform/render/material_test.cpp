/*
 * Covers the stores that hold shader properties: materials, property blocks, and the global state
 * kept by the engine. Names are turned into integer ids, and a value set through one form can be
 * read through the other. Much of the checking concerns ownership: which copies are independent,
 * which are shared, and when a renderer makes its own. The renderer and global state tests need a
 * running engine, while the others build their objects directly.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/material_property_block.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader.h"
#include "platform/render/texture2d.h"
#include "testing/engine_fixture.h"

namespace {

using platform::Color;
using platform::Material;
using platform::MaterialPropertyBlock;
using platform::Shader;
using platform::Vector4;

TEST(ShaderTest, PropertyIdsAreStablePerName) {
    const int color = Shader::PropertyToID("_Color");
    EXPECT_EQ(color, Shader::PropertyToID("_Color"));
    EXPECT_NE(color, Shader::PropertyToID("_MainTex"));
    EXPECT_EQ("_Color", Shader::PropertyName(color));
    // Finding a shader twice yields the same object, so shaders can be compared by pointer; an
    // empty name finds none.
    EXPECT_EQ(Shader::Find("Custom/Star"), Shader::Find("Custom/Star"));
    EXPECT_EQ(nullptr, Shader::Find(""));
}

TEST(MaterialTest, ACopyChangesIndependentlyOfItsSource) {
    platform::Texture2D noise(2, 2);
    Material source(Shader::Find("Custom/Star"));
    source.set_color(Color(1, 0.5f, 0, 1));
    source.SetFloat("_DissolveThreshold", 1.0f);
    source.SetTexture("_DissolveMap", &noise);
    source.EnableKeyword("DISSOLVE_EFFECT");

    Material copy(source);
    EXPECT_EQ(source.shader(), copy.shader());
    EXPECT_EQ(Color(1, 0.5f, 0, 1), copy.color());
    // The copy holds the same texture pointer: the values are duplicated, the texture is not.
    EXPECT_EQ(&noise, copy.GetTexture("_DissolveMap"));
    EXPECT_TRUE(copy.IsKeywordEnabled("DISSOLVE_EFFECT"));

    copy.set_color(Color(0, 0, 1, 0.25f));
    // Written by id here and read by name below, while the source keeps its 1.0.
    copy.SetFloat(Shader::PropertyToID("_DissolveThreshold"), 0.3f);
    copy.DisableKeyword("DISSOLVE_EFFECT");
    EXPECT_EQ(Color(1, 0.5f, 0, 1), source.color());
    EXPECT_FLOAT_EQ(1.0f, source.GetFloat("_DissolveThreshold"));
    EXPECT_TRUE(source.IsKeywordEnabled("DISSOLVE_EFFECT"));
    EXPECT_FLOAT_EQ(0.3f, copy.GetFloat("_DissolveThreshold"));
    EXPECT_FALSE(copy.IsKeywordEnabled("DISSOLVE_EFFECT"));
}

TEST(MaterialTest, UnsetPropertiesFallBackToTheShaderThenToZero) {
    Material material(Shader::Find("Hidden/Uber"));
    EXPECT_EQ(Color::white(), material.color());
    // _Color was never set on the material, yet counts as present because the shader supplies a
    // default, white. _BloomTex has neither a value nor a default.
    EXPECT_TRUE(material.HasProperty("_Color"));
    EXPECT_FALSE(material.HasProperty("_BloomTex"));
    EXPECT_EQ(Vector4(), material.GetVector("_Bloom_Settings"));
    EXPECT_EQ(nullptr, material.GetTexture("_BloomTex"));
    material.SetVector("_Bloom_Settings", {0.5f, 1.5f, 0, 0});
    // Setting a value is enough to make the property present, even though the shader gave no
    // default for it.
    EXPECT_TRUE(material.HasProperty(Shader::PropertyToID("_Bloom_Settings")));
    // Colours and vectors share a store, as on the GPU.
    EXPECT_EQ(Color(0.5f, 1.5f, 0, 0), material.GetColor("_Bloom_Settings"));
}

TEST(MaterialTest, KeywordsKeepTheirOrderAndClearWithoutDuplicates) {
    Material material(Shader::Find("Hidden/Uber"));
    material.EnableKeyword("BLOOM");
    material.EnableKeyword("LUT2D");
    // Enabling a keyword again neither adds a second entry nor moves it behind LUT2D, so one
    // disable is enough to remove it.
    material.EnableKeyword("BLOOM");
    EXPECT_EQ((std::vector<std::string>{"BLOOM", "LUT2D"}), material.shaderKeywords());
    material.DisableKeyword("BLOOM");
    // Disabling a keyword that is not in the list does nothing.
    material.DisableKeyword("NEVER_ENABLED");
    EXPECT_EQ((std::vector<std::string>{"LUT2D"}), material.shaderKeywords());
    material.DisableAllKeywords();
    EXPECT_TRUE(material.shaderKeywords().empty());
    material.set_shaderKeywords({"VIGNETTING", "FILM_GRAIN"});
    EXPECT_TRUE(material.IsKeywordEnabled("FILM_GRAIN"));
    EXPECT_FALSE(material.IsKeywordEnabled("LUT2D"));
}

TEST(MaterialPropertyBlockTest, ReSettingAndClearingReuseStorage) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    block.SetFloat("_EmissionIntensity1", 2.0f);
    block.SetColor("_Color", Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1));
    // These addresses are compared at the end to show that refilling the block allocates no new
    // storage. Floats and vectors sit in separate arrays, and colours go into the vector one.
    const auto* floatStorage = block.properties().floats().data();
    const auto* vectorStorage = block.properties().vectors().data();

    block.SetFloat("_EmissionIntensity1", 0.0f);
    block.SetColor("_Color", Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 0));
    // The second SetFloat overwrote the entry in place; appending would have made the size 2.
    EXPECT_EQ(1u, block.properties().floats().size());
    EXPECT_FLOAT_EQ(0.0f, block.GetFloat("_EmissionIntensity1"));
    EXPECT_FLOAT_EQ(0.0f, block.GetColor("_Color").a);

    block.Clear();
    EXPECT_TRUE(block.isEmpty());
    EXPECT_FALSE(block.HasProperty("_Color"));
    // A block has no shader to fall back to, so a missing colour reads as transparent black, where
    // the material above gave white.
    EXPECT_EQ(Color::clear(), block.GetColor("_Color"));
    block.SetFloat("_EmissionIntensity1", 2.0f);
    block.SetColor("_Color", Color::white());
    // Clear drops the entries but keeps the capacity, so a block cleared and refilled with as many
    // values stays at the same address.
    EXPECT_EQ(floatStorage, block.properties().floats().data());
    EXPECT_EQ(vectorStorage, block.properties().vectors().data());
}

class RendererTest : public testing_support::EngineTest {};

TEST_F(RendererTest, MaterialGivesEachRendererItsOwnCopyOnce) {
    Material shared(Shader::Find("Custom/Star"));
    shared.set_color(Color::red());
    auto* first = platform::GameObject::Create("first");
    auto* second = platform::GameObject::Create("second");
    auto& firstRenderer = first->AddComponent<platform::MeshRenderer>();
    auto& secondRenderer = second->AddComponent<platform::MeshRenderer>();
    firstRenderer.set_sharedMaterial(&shared);
    secondRenderer.set_sharedMaterial(&shared);

    // The first call to material() clones the shared material and puts the clone in its place on
    // this renderer; later calls return that same clone. Code that means to change the look of
    // both renderers must go through sharedMaterial() before this happens.
    Material* own = firstRenderer.material();
    ASSERT_NE(nullptr, own);
    EXPECT_NE(&shared, own);
    EXPECT_EQ(own, firstRenderer.material());
    EXPECT_EQ(own, firstRenderer.sharedMaterial());
    own->set_color(Color::green());
    EXPECT_EQ(Color::red(), shared.color());
    EXPECT_EQ(Color::red(), secondRenderer.sharedMaterial()->color());

    // Without a material there is nothing to clone, so the result is null and no default is made.
    platform::GameObject* empty = platform::GameObject::Create("empty");
    EXPECT_EQ(nullptr, empty->AddComponent<platform::MeshRenderer>().material());
}

TEST_F(RendererTest, PropertyBlockIsCopiedInAndOut) {
    auto& renderer = platform::GameObject::Create("car")->AddComponent<platform::MeshRenderer>();
    MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    EXPECT_TRUE(block.isEmpty());
    block.SetFloat("_EmissionIntensity1", 2.0f);
    renderer.SetPropertyBlock(block);
    // Changing the block after handing it over must not reach the renderer, which lets a caller
    // reuse one block for several renderers.
    block.SetFloat("_EmissionIntensity1", 0.0f);
    EXPECT_FLOAT_EQ(2.0f, renderer.propertyBlock().GetFloat("_EmissionIntensity1"));

    MaterialPropertyBlock readBack;
    // This colour is put in to be lost: reading back replaces the block's contents instead of
    // merging into them.
    readBack.SetColor("_Color", Color::white());
    renderer.GetPropertyBlock(readBack);
    EXPECT_FALSE(readBack.HasProperty("_Color"));
    EXPECT_FLOAT_EQ(2.0f, readBack.GetFloat("_EmissionIntensity1"));
}

TEST_F(RendererTest, BoundsFollowTheMeshThroughTheTransform) {
    auto* object = platform::GameObject::Create("board");
    object->transform().set_position({2, 0, 3});
    object->transform().set_eulerAngles({0, 90, 0});
    object->transform().set_localScale({2, 1, 1});
    // The renderer has no mesh of its own and takes it from the filter on the same object.
    object->AddComponent<platform::MeshFilter>().set_sharedMesh(platform::Mesh::Builtin("Cube"));
    auto& renderer = object->AddComponent<platform::MeshRenderer>();
    const platform::Bounds bounds = renderer.bounds();
    // The 2-wide x side turns onto z.
    EXPECT_NEAR(2.0f, bounds.center.x, 1e-5f);
    EXPECT_NEAR(3.0f, bounds.center.z, 1e-5f);
    // The unit cube has half sizes of 0.5. Scaling doubles x to 1, then the quarter turn about y
    // swaps x and z, giving extents (0.5, 0.5, 1) around the object's position.
    EXPECT_NEAR(0.5f, bounds.extents.x, 1e-5f);
    EXPECT_NEAR(0.5f, bounds.extents.y, 1e-5f);
    EXPECT_NEAR(1.0f, bounds.extents.z, 1e-5f);
}

TEST_F(RendererTest, GlobalShaderStateBelongsToTheEngine) {
    Shader::SetGlobalFloat("_FogHeight", 0.0061f);
    Shader::SetGlobalColor(Shader::PropertyToID("_FogColor"), Color::black());
    Shader::EnableKeyword("FOG");
    Shader::set_globalMaximumLOD(200);
    EXPECT_FLOAT_EQ(0.0061f, Shader::GetGlobalFloat(Shader::PropertyToID("_FogHeight")));
    EXPECT_EQ(Color::black(), Shader::GetGlobalColor("_FogColor"));
    EXPECT_TRUE(Shader::IsKeywordEnabled("FOG"));
    {
        // A new engine becomes the current one and starts with empty globals and no LOD limit;
        // when it goes out of scope, the fixture's engine takes over again.
        platform::Engine fresh;
        EXPECT_FLOAT_EQ(0.0f, Shader::GetGlobalFloat("_FogHeight"));
        EXPECT_FALSE(Shader::IsKeywordEnabled("FOG"));
        EXPECT_EQ(Shader::kNoLodLimit, Shader::globalMaximumLOD());
    }
    // The value set before the inner scope is still there, so the second engine hid the state and
    // did not reset it.
    EXPECT_EQ(200, Shader::globalMaximumLOD());
}

}  // namespace
