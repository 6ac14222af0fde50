/*
 * Runs whole frames of a PostEffector at chosen screen sizes and checks what the effects leave
 * behind. A test switches effects on by type with SetActive, sets their strengths on the effector
 * and calls Frame(); the effects then write keywords, values and textures into the composite
 * material. The tests read that material, the render system's blit records and the counts of the
 * temporary texture pool. Strengths and switches therefore have to be set before the frame whose
 * result is read. Textures read from the material after a frame are already back in the pool, so
 * the tests look at their size, format or identity and not at their pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/render/shader_ids.h"
#include "platform/core/resources.h"
#include "post_fixture.h"
#include "testing/log_capture.h"

namespace {

using post_testing::PostTest;
using qt::BloomComponent;
using qt::EffectComponent;
using qt::PostEffector;

class PostEffectorTest : public PostTest {};

// An effect that records what the stack calls on it.
struct Recorder final : EffectComponent {
    void OnEnable() override { log.push_back("enable"); }
    void OnDisable() override { log.push_back("disable"); }
    // Both arguments are ignored, so preparing this effect draws nothing and only the number of
    // calls counts.
    void OnPrepare(platform::RenderTexture&, platform::Material&) override {
        log.push_back("prepare");
    }
    std::vector<std::string> log;
};
// Never switched on in the test below, so looking it up must give null even while a Recorder
// exists: effects are found by their own type, not by the shared base.
struct OtherRecorder final : EffectComponent {};

TEST_F(PostEffectorTest, SetActiveCreatesOnDemandAndSwitches) {
    PostEffector& effector = Effector();
    // Switching off what does not exist makes it, switched off.
    effector.SetActive<Recorder>(false);
    Recorder* recorder = effector.Get<Recorder>();
    ASSERT_NE(nullptr, recorder);
    EXPECT_FALSE(recorder->active);
    EXPECT_EQ(recorder->postEffector, &effector);
    EXPECT_EQ(nullptr, effector.Get<OtherRecorder>());

    effector.SetActive<Recorder>(true);
    effector.SetActive<Recorder>(true);
    effector.SetActive<Recorder>(false);
    effector.SetActive<Recorder>(false);
    // The first "disable" comes from the SetActive(false) that created the effect. Switching on
    // twice logs one "enable", but each switch-off logs a "disable", even when the effect is
    // already off, so an OnDisable has to bear repeated calls.
    EXPECT_EQ((std::vector<std::string>{"disable", "enable", "disable", "disable"}), recorder->log);
    // Five calls for one type still leave a single component: SetActive reuses the one it finds.
    EXPECT_EQ(1u, effector.m_EffectComponents.size());

    // Only active effects prepare, once a frame.
    effector.SetActive<Recorder>(true);
    // Drops the "enable" just logged, so that the two frames alone account for what is compared
    // next.
    recorder->log.clear();
    Frame(2);
    EXPECT_EQ((std::vector<std::string>{"prepare", "prepare"}), recorder->log);

    // Disabling the driver forgets every effect; enabled again, none is active.
    effector.set_enabled(false);
    effector.set_enabled(true);
    // The list that held the effect is emptied, so from here on the test looks it up by type again
    // and leaves the recorder pointer alone.
    EXPECT_TRUE(effector.m_EffectComponents.empty());
    EXPECT_EQ(nullptr, effector.Get<Recorder>());
}

TEST_F(PostEffectorTest, WithNoEffectTheImageStillGoesThroughTheUberMaterial) {
    PostEffector& effector = Effector();
    Frame();
    const platform::BlitRecord* last = platform::RenderSystem::Get().lastBlit();
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(last->material.get(), effector.m_UberMaterial);
    EXPECT_EQ(0, last->pass);
    EXPECT_TRUE(UberKeywords().empty());
    // All drawing uses copies, made once.
    EXPECT_NE(effector.m_UberMaterial, sources_[0].get());
    // The copy carries the flag that keeps an object out of the hierarchy and out of saved scenes.
    EXPECT_EQ(platform::HideFlags::HideAndDontSave, effector.m_UberMaterial->hideFlags());
    platform::Material* copy = effector.m_UberMaterial;
    Frame();
    EXPECT_EQ(copy, effector.m_UberMaterial);

    // Without an uber material the picture is copied as it is.
    effector.uberMaterial = {};
    // The source and the copy are both cleared, so the frame has neither a material to draw with
    // nor one to make a new copy from.
    effector.m_UberMaterial = nullptr;
    Frame();
    EXPECT_EQ(nullptr, platform::RenderSystem::Get().lastBlit()->material.get());
}

// Which keywords and values reach the composite material, one effect and its
// strength at a time.
TEST_F(PostEffectorTest, EachEffectSetsItsKeywordOnlyAboveItsThreshold) {
    // One row of the table: setUp changes a new effector before its single frame, and keywords is
    // the exact list expected afterwards. The lists are compared as vectors, so an extra keyword
    // or another order fails too.
    struct Case {
        const char* name;
        std::function<void(PostEffector&)> setUp;
        std::vector<std::string> keywords;
    };
    const std::vector<Case> cases{
        {"bloom at 0.005 is off",
         [](PostEffector& e) {
             // This row and the next close in on the bloom threshold: 0.005 must stay off while
             // 0.01 itself must already be on.
             e.bloomIntensity = 0.005f;
             e.SetActive<BloomComponent>(true);
         },
         {}},
        {"bloom at 0.01 is on",
         [](PostEffector& e) {
             e.bloomIntensity = 0.01f;
             e.SetActive<BloomComponent>(true);
         },
         {"BLOOM"}},
        {"Gaussian blur below 0.01 is off",
         [](PostEffector& e) {
             e.gaussianBlurIntensity = 0.009f;
             e.SetActive<qt::GaussianBlurComponent>(true);
         },
         {}},
        {"Gaussian blur at 1",
         [](PostEffector& e) {
             e.gaussianBlurIntensity = 1.0f;
             e.SetActive<qt::GaussianBlurComponent>(true);
         },
         {"GAUSSIAN_BLUR"}},
        {"radial blur at 0 is off",
         [](PostEffector& e) { e.SetActive<qt::RadialBlurComponent>(true); },
         {}},
        {"radial blur at 0.5",
         [](PostEffector& e) {
             e.radialBlurStrength = 0.5f;
             e.SetActive<qt::RadialBlurComponent>(true);
         },
         {"RADIAL_BLUR"}},
        {"a missing lookup strip is off",
         [](PostEffector& e) {
             e.lut2D = {};
             e.SetActive<qt::LutComponent>(true);
         },
         {}},
        {"grey, inverse and vignetting below 0.01 are off",
         [](PostEffector& e) {
             e.grayValue = 0.009f;
             e.inverseValue = 0.0f;
             e.vignettingIntensity = 0.005f;
             e.SetActive<qt::GrayComponent>(true);
             e.SetActive<qt::InverseComponent>(true);
             e.SetActive<qt::VignettingComponent>(true);
         },
         {}},
        {"fisheye, lens curvature and ambient occlusion have no threshold",
         [](PostEffector& e) {
             // The strengths keep their defaults here, and switching the effects on is enough to
             // set their keywords.
             e.SetActive<qt::FisheyeComponent>(true);
             e.SetActive<qt::LensCurvatureComponent>(true);
             e.SetActive<qt::SSAOComponent>(true);
         },
         {"FISH_EYE", "LENS_CURVATURE", "SSAO"}},
        {"an effect without its material copy does nothing",
         [](PostEffector& e) {
             // The strength of 1 turns the keyword on in the row above, so only the missing
             // material can explain its absence here. Grey is switched on as well to show that one
             // effect dropping out does not stop the others.
             e.gaussianBlurMaterial = {};
             e.gaussianBlurIntensity = 1.0f;
             e.SetActive<qt::GaussianBlurComponent>(true);
             e.SetActive<qt::GrayComponent>(true);
             // Set after SetActive and still effective: the strength is read when the frame is
             // drawn, not when the effect is switched on.
             e.grayValue = 1.0f;
         },
         {"GRAY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PostEffector& effector = Effector();
        c.setUp(effector);
        Frame();
        EXPECT_EQ(c.keywords, UberKeywords());
        if (c.keywords.empty()) {
            // Nothing drawn for an effect that is off: the composite pass alone.
            EXPECT_EQ(1, platform::RenderSystem::Get().blitCount());
        }
        // Each row needs a new start. The row after "bloom at 0.01 is on", for example, expects no
        // keyword and a single blit, which a bloom left active would break.
        Reset();
    }
}

}  // namespace

namespace {

using post_testing::PostTest;
using qt::BloomComponent;
using qt::PostEffector;

class BloomTest : public PostTest {
  protected:
    // The sizes of every texture the frame's blits drew into, in order.
    std::vector<std::pair<int, int>> BlitTargets() {
        std::vector<std::pair<int, int>> sizes;
        for (const platform::BlitRecord& blit : platform::RenderSystem::Get().blits()) {
            // Blits without a destination have no size to report and are skipped. The composite
            // pass does have one, so it ends the list and callers that want only the effect's own
            // passes must remove it.
            if (blit.destination) {
                sizes.emplace_back(blit.destination->width(), blit.destination->height());
            }
        }
        return sizes;
    }
};

TEST_F(BloomTest, A1080pSourceWithRadius4BuildsFiveLevelsBelowThePrefilter) {
    PostEffector& effector = Effector();
    effector.SetActive<BloomComponent>(true);
    Frame();
    // The numbers fit log2(540) + 4 - 8 = 5.077, with 540 the prefilter's height and 4 the radius:
    // the whole part gives the five iterations, and 0.5 plus the fraction gives the 0.577 checked
    // below.
    EXPECT_EQ(5, effector.Get<BloomComponent>()->lastIterations());
    // Each step down halves with integer division, so 135 becomes 67, then 33, then 16. The way up
    // takes the sizes of the levels below the prefilter again instead of doubling, which would
    // turn 16 into 32 and miss the 33 rows of the level above.
    const std::vector<std::pair<int, int>> want{
        {960, 540}, {480, 270}, {240, 135}, {120, 67}, {60, 33}, {30, 16},  // down
        {60, 33},   {120, 67},  {240, 135}, {480, 270}};                    // and up
    std::vector<std::pair<int, int>> got = BlitTargets();
    got.pop_back();  // the composite pass onto the screen
    EXPECT_EQ(want, got);
    const platform::Vector4 settings = Uber().GetVector(qt::ShaderIDs::_Bloom_Settings);
    EXPECT_NEAR(0.577f, settings.x, 0.001f);
    EXPECT_FLOAT_EQ(1.5f, settings.y);
    // The result is the top of the up-sampling pyramid, still taken until the
    // frame ends; every other texture is back.
    const platform::Texture* result = Uber().GetTexture(qt::ShaderIDs::_BloomTex);
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(480, result->width());
    // The material still points at the result although the pool counts it as returned. Its size
    // can be read, but a later frame may draw over it.
    EXPECT_EQ(0, Pool().liveCount());
    // Null entries show that the effect keeps no pointer to a texture it has given back, which the
    // pool may hand to another pass.
    for (auto* entry : effector.Get<BloomComponent>()->m_BlurBuffer1) {
        EXPECT_EQ(nullptr, entry);
    }
    // The bloom material: threshold 1.1 in linear space and its knee curve.
    const platform::Material& bloom = *effector.m_BloomMaterial;
    const float t = bloom.GetFloat(qt::ShaderIDs::_Threshold);
    // The sRGB curve gives ((1.1 + 0.055) / 1.055)^2.4 = 1.2428. A plain power of 2.2 would give
    // 1.2333, outside the tolerance.
    EXPECT_NEAR(1.2428f, t, 0.001f);
    const platform::Vector4 curve = bloom.GetVector(qt::ShaderIDs::_Curve);
    // The small addend keeps the knee above zero even for a threshold of 0, so 0.25 / knee stays
    // finite. Here the knee is about 0.6214, which makes the curve roughly (0.6214, 1.2428,
    // 0.4023).
    const float knee = t * 0.5f + 0.00001f;
    EXPECT_NEAR(t - knee, curve.x, 1e-5f);
    EXPECT_NEAR(2 * knee, curve.y, 1e-5f);
    EXPECT_NEAR(0.25f / knee, curve.z, 1e-5f);
    EXPECT_FALSE(bloom.IsKeywordEnabled("ANTI_FLICKER"));
    // Changed while the bloom is already active: the next frame has to pick it up without the
    // effect being switched off and on.
    effector.bloomAntiFlicker = true;
    Frame();
    EXPECT_TRUE(effector.m_BloomMaterial->IsKeywordEnabled("ANTI_FLICKER"));
    EXPECT_FLOAT_EQ(-0.5f, effector.m_BloomMaterial->GetFloat(qt::ShaderIDs::_PrefilterOffs));
}

class SmallBloomTest : public PostTest {
  protected:
    SmallBloomTest() : PostTest(64, 36) {}
};

TEST_F(SmallBloomTest, ASourceSoSmallThatOneIterationRunsGivesTheFirstPyramidLevel) {
    PostEffector& effector = Effector();
    effector.SetActive<BloomComponent>(true);
    Frame();
    // By the same sum the prefilter's height of 18 gives log2(18) + 4 - 8 = 0.17, whose whole part
    // is 0, yet one iteration must still run.
    EXPECT_EQ(1, effector.Get<BloomComponent>()->lastIterations());
    const platform::Texture* result = Uber().GetTexture(qt::ShaderIDs::_BloomTex);
    ASSERT_NE(nullptr, result);
    // The prefilter is 32 x 18 and the only level below it 16 x 9. With a single level there is
    // nothing to sample up, so that level is itself the result.
    EXPECT_EQ(16, result->width());
    EXPECT_EQ(9, result->height());
    EXPECT_NE(UberKeywords().end(),
              std::find(UberKeywords().begin(), UberKeywords().end(), "BLOOM"));
}

// Every pass works on any screen from one pixel up: a window resized to 360 x 1 once made
// the bloom take the log of 0.
class TinyScreenTest : public PostTest, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can already be
    // used to hand the size to the base class.
    TinyScreenTest() : PostTest(GetParam().first, GetParam().second) {}
};

TEST_P(TinyScreenTest, EveryEffectDrawsIntoTexturesOfAtLeastOnePixel) {
    PostEffector& effector = Effector();
    // Blur strengths below their thresholds would draw nothing, and the size checks would then
    // pass without testing those passes.
    effector.gaussianBlurIntensity = 1.0f;
    effector.radialBlurStrength = 0.5f;
    effector.SetActive<BloomComponent>(true);
    effector.SetActive<qt::GaussianBlurComponent>(true);
    effector.SetActive<qt::RadialBlurComponent>(true);
    effector.SetActive<qt::SSAOComponent>(true);
    Frame();
    EXPECT_GE(effector.Get<BloomComponent>()->lastIterations(), 1);
    const platform::Vector4 settings = Uber().GetVector(qt::ShaderIDs::_Bloom_Settings);
    EXPECT_TRUE(std::isfinite(settings.x)) << settings.x;
    // The value is 0.5 plus a fraction from 0 up to but not including 1, hence the closed lower
    // and open upper bound.
    EXPECT_GE(settings.x, 0.5f);
    EXPECT_LT(settings.x, 1.5f);
    const auto& blits = platform::RenderSystem::Get().blits();
    ASSERT_FALSE(blits.empty());
    for (const platform::BlitRecord& blit : blits) {
        if (blit.destination) {
            EXPECT_GE(blit.destination->width(), 1);
            EXPECT_GE(blit.destination->height(), 1);
        }
    }
    EXPECT_EQ(0, Pool().liveCount());
}

// Each size has a side that integer division brings to 0: 1 / 2 is 0, and for 2 x 3 both sides
// reach 0 at a quarter. Without a lower limit of one pixel such a pass would ask for an empty
// texture.
INSTANTIATE_TEST_SUITE_P(Screens, TinyScreenTest,
                         ::testing::Values(std::pair{360, 1}, std::pair{1, 640}, std::pair{1, 1},
                                           std::pair{2, 3}));

class PoolTest : public PostTest {};

TEST_F(PoolTest, EveryTemporaryTextureIsBackInThePoolAtTheEndOfTheFrame) {
    PostEffector& effector = Effector();
    effector.gaussianBlurIntensity = 1.0f;
    effector.radialBlurStrength = 0.5f;
    effector.SetActive<BloomComponent>(true);
    effector.SetActive<qt::GaussianBlurComponent>(true);
    effector.SetActive<qt::RadialBlurComponent>(true);
    effector.SetActive<qt::SSAOComponent>(true);
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_EQ(0, Pool().liveCount());
        // Checked besides the pool's count because the factory keeps its own list of what it
        // handed out, and both have to be empty between frames.
        EXPECT_TRUE(effector.m_RenderTextureFactory->mTemporaryRTs().empty());
    }
    // Steady frames reuse the pool's textures.
    const int created = Pool().createdCount();
    Frame(3);
    EXPECT_EQ(created, Pool().createdCount());
    // The effects' own passes: Gaussian at half, radial at quarter, occlusion
    // at full size in half floats.
    const platform::Texture* gaussian = Uber().GetTexture(qt::ShaderIDs::_GaussianBlurTex);
    const platform::Texture* radial = Uber().GetTexture(qt::ShaderIDs::_RadialBlurTex);
    // GetTexture gives the base type, which the cast narrows to reach format(). A texture of
    // another kind would come out null and fail the assertion below.
    const auto* occlusion = dynamic_cast<const platform::RenderTexture*>(
        Uber().GetTexture(platform::Shader::PropertyToID("_AOTex")));
    ASSERT_TRUE(gaussian && radial && occlusion);
    EXPECT_EQ(960, gaussian->width());
    EXPECT_EQ(480, radial->width());
    EXPECT_EQ(1920, occlusion->width());
    EXPECT_EQ(platform::RenderTextureFormat::ARGBHalf, occlusion->format());
    EXPECT_EQ("FactoryTempTexture", occlusion->name());
}

TEST_F(PoolTest, ReleasingATextureTheFactoryDidNotHandOutIsLoggedAndIgnored) {
    testing_support::LogCapture log;
    // A factory of the test's own, apart from the effector's, has handed out nothing yet, so any
    // texture passed to it is unknown.
    qt::RenderTextureFactory factory;
    platform::RenderTexture own(8, 8, 0);
    own.set_name("Stranger");
    factory.Release(&own);
    factory.Release(nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Attempting to remove a RenderTexture that was not allocated: "
                             "Stranger"));
    // Two releases but one line: the unknown texture is reported, while null is ignored silently.
    EXPECT_EQ(1u, log.lines().size());
    platform::RenderTexture* taken = factory.Get(16, 16);
    // The factory takes its textures from the shared pool, so a Get shows up in the pool's count
    // until the matching Release.
    EXPECT_EQ(1, Pool().liveCount());
    factory.Release(taken);
    EXPECT_EQ(0, Pool().liveCount());
    EXPECT_EQ(1u, log.lines().size());
}

class LookTest : public PostTest {};

TEST_F(LookTest, LookupLensAndGrainValues) {
    PostEffector& effector = Effector();
    platform::Texture2D strip(1024, 32);
    effector.lut2D = platform::Ref<platform::Texture2D>(&strip);
    effector.lensCurvaturePower = 1.0f;
    effector.filmGrainIntensity = 0.5f;
    effector.SetActive<qt::LutComponent>(true);
    effector.SetActive<qt::LensCurvatureComponent>(true);
    effector.SetActive<qt::FilmGrainComponent>(true);
    effector.SetActive<qt::FisheyeComponent>(true);
    Frame();
    // For the 1024 x 32 strip, x and y are the size of one texel, 1/1024 and 1/32, and z is the
    // height less one, 32 - 1 = 31.
    const platform::Vector4 lut = Uber().GetVector(qt::ShaderIDs::_Lut_Params);
    EXPECT_FLOAT_EQ(1.0f / 1024, lut.x);
    EXPECT_FLOAT_EQ(1.0f / 32, lut.y);
    EXPECT_FLOAT_EQ(31.0f, lut.z);
    EXPECT_FLOAT_EQ(1.0f, lut.w);
    EXPECT_NEAR(1.0f, Uber().GetFloat(qt::ShaderIDs::_LensCurvatureZoom), 1e-5f);
    EXPECT_EQ(platform::Vector4(0.05f, 0.05f, 0, 0),
              Uber().GetVector(qt::ShaderIDs::_FishEyeIntensity));

    // Grain: one of the three textures and one channel, chosen at random.
    std::vector<int> textures(3, 0);
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        const platform::Texture* chosen = Uber().GetTexture(qt::ShaderIDs::_FilmGrainTex);
        for (int i = 0; i < 3; ++i) {
            // The comparison counts as 0 or 1, so each frame adds one to the texture it chose.
            textures[static_cast<std::size_t>(i)] +=
                chosen == grain_[static_cast<std::size_t>(i)].get();
        }
        const platform::Vector4 channel = Uber().GetVector(qt::ShaderIDs::_FilmGrainChannel);
        EXPECT_FLOAT_EQ(1.0f, channel.x + channel.y + channel.z);
    }
    for (int count : textures) {
        // An even choice gives about 20 of the 60 frames to each texture. Asking for more than 5
        // leaves wide room for chance but still catches a texture that is hardly ever picked.
        EXPECT_GT(count, 5);
    }
    // Below 0.011 the keyword and strength are still set, the texture and
    // channel stay what they were.
    const platform::Texture* before = Uber().GetTexture(qt::ShaderIDs::_FilmGrainTex);
    const platform::Vector4 channel = Uber().GetVector(qt::ShaderIDs::_FilmGrainChannel);
    effector.filmGrainIntensity = 0.005f;
    // A single frame could repeat the earlier random choice by luck. Ten in a row with the same
    // texture and channel show that no new choice is made.
    for (int frame = 0; frame < 10; ++frame) {
        Frame();
        EXPECT_EQ(before, Uber().GetTexture(qt::ShaderIDs::_FilmGrainTex));
        EXPECT_EQ(channel, Uber().GetVector(qt::ShaderIDs::_FilmGrainChannel));
        EXPECT_TRUE(Uber().IsKeywordEnabled("FILM_GRAIN"));
        EXPECT_FLOAT_EQ(0.005f, Uber().GetFloat(qt::ShaderIDs::_FilmGrainIntensity));
    }
    // A stronger barrel brings the corner back with a zoom below one.
    effector.lensCurvaturePower = 1.1f;
    Frame();
    EXPECT_LT(Uber().GetFloat(qt::ShaderIDs::_LensCurvatureZoom), 1.0f);
}

}  // namespace
