/*
 * Checks the render settings and the faders by their effect on later frames. The settings act in
 * three ways here: a quality level picks detail and effects, enabling the component sends its
 * values to the global shader properties, and its start-up fades the picture in. The faders change
 * an effector's intensities over time, and the thresholds in the stack then decide whether a
 * keyword is set. Tests that need the settings call Setting() first, because the fixture adds that
 * component only while creating the camera.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/render/faders.h"
#include "game/render/shader_ids.h"
#include "post_fixture.h"

namespace {

using Level = qt::RenderSetting::RenderLevel;
using post_testing::PostTest;
using qt::PostEffector;

class RenderSettingTest : public PostTest {};

// Each quality level: the shader level of detail, whether the driver runs and
// which keywords reach the composite pass in a frame, effects in the order
// the settings first asked for them.
TEST_F(RenderSettingTest, EachQualityLevelChoosesItsDetailAndEffects) {
    struct Case {
        Level level;
        int lod;
        bool driverEnabled;
        std::vector<std::string> keywords;
        // The effects present in the driver's list, whether or not they draw. At Middle, bloom and
        // gaussian are listed though neither sets its keyword; switching an absent effect off also
        // creates it.
        std::vector<const char*> effectOrder;
    };
    const std::vector<Case> cases{
        {Level::Low, 100, false, {}, {}},
        {Level::Middle,
         200,
         true,
         {"LUT2D", "VIGNETTING"},
         {"bloom", "lut", "gaussian", "vignetting"}},
        {Level::High,
         300,
         true,
         {"BLOOM", "LUT2D", "VIGNETTING", "FILM_GRAIN"},
         {"bloom", "lut", "gaussian", "vignetting", "grain"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        // Setting() before Effector(), as the camera has to be created with the settings component
        // on it.
        qt::RenderSetting& setting = Setting();
        PostEffector& effector = Effector();
        qt::ApplyRenderLevel(c.level);
        // Past the start-up fade, so that the vignette has its strength.
        Seconds(0.5f);
        EXPECT_EQ(c.lod, platform::Shader::globalMaximumLOD());
        EXPECT_EQ(c.driverEnabled, effector.enabled());
        // With the driver off no composite pass runs, so there are no keywords of a frame to
        // compare.
        if (c.driverEnabled) {
            EXPECT_EQ(c.keywords, UberKeywords());
            std::vector<const char*> order;
            // The list holds base pointers, so the type is found by casting. One name is pushed
            // per known effect, which keeps the order of the list.
            for (const auto& effect : effector.m_EffectComponents) {
                if (dynamic_cast<qt::BloomComponent*>(effect.get()))
                    order.push_back("bloom");
                if (dynamic_cast<qt::LutComponent*>(effect.get()))
                    order.push_back("lut");
                if (dynamic_cast<qt::GaussianBlurComponent*>(effect.get()))
                    order.push_back("gaussian");
                if (dynamic_cast<qt::VignettingComponent*>(effect.get()))
                    order.push_back("vignetting");
                if (dynamic_cast<qt::FilmGrainComponent*>(effect.get()))
                    order.push_back("grain");
            }
            // Stops on a difference in length, so the loop can index both lists with the same i.
            ASSERT_EQ(c.effectOrder.size(), order.size());
            for (std::size_t i = 0; i < order.size(); ++i) {
                // Compares the text; plain equality would compare the addresses of two literals.
                EXPECT_STREQ(c.effectOrder[i], order[i]);
            }
        } else {
            // The driver is off: the camera's picture reaches the screen untouched.
            EXPECT_EQ(0, platform::RenderSystem::Get().blitCount());
        }
        EXPECT_EQ(c.level, setting.renderLevel);
        // The next level starts from an empty effect list; otherwise the order would still be that
        // of the previous level.
        Reset();
    }
}

TEST_F(RenderSettingTest, TheGlobalValuesReachTheShaders) {
    qt::RenderSetting& setting = Setting();
    setting.fogHeight = 0.02f;
    setting.wind = 0.5f;
    // Assigning the fields alone sends nothing. Switching the component off and on makes it pass
    // them to the shaders.
    setting.set_enabled(false);
    setting.set_enabled(true);
    EXPECT_FLOAT_EQ(0.02f, platform::Shader::GetGlobalFloat(qt::ShaderIDs::_FogHeight));
    EXPECT_FLOAT_EQ(0.5f, platform::Shader::GetGlobalFloat(qt::ShaderIDs::_Wind));
    EXPECT_EQ(platform::Color::white(),
              platform::Shader::GetGlobalColor(qt::ShaderIDs::_GlobalColor));
    // The fog colour is the setting's in linear space, times its intensity.
    setting.fogColor = platform::Color(0.5f, 0.5f, 0.5f, 1.0f);
    setting.fogColorIntensity = 2.0f;
    setting.set_enabled(false);
    setting.set_enabled(true);
    const platform::Color fog = platform::Shader::GetGlobalColor(qt::ShaderIDs::_FogColor);
    // 0.5 in sRGB is 0.2140 in linear space, and the intensity doubles it to 0.428. Alpha skips
    // the conversion but not the intensity, so 1 becomes 2.
    EXPECT_NEAR(0.2140f * 2.0f, fog.r, 0.001f);
    EXPECT_NEAR(2.0f, fog.a, 0.001f);
    EXPECT_EQ(fog, MainCamera().backgroundColor());
}

TEST_F(RenderSettingTest, StartUpFadesFogBackgroundAndVignetteInFromBlackOverAThirdOfASecond) {
    Setting();
    PostEffector& effector = Effector();
    // Set before the first frame, because the fade takes the value it finds at the start as its
    // goal; the last line expects exactly this 0.8.
    effector.vignettingIntensity = 0.8f;
    Frame();  // Start runs: everything black, the vignette at 0
    EXPECT_TRUE(Setting().fadingIn());
    const platform::Color start = MainCamera().backgroundColor();
    EXPECT_LT(start.r, 0.02f);
    EXPECT_LT(effector.vignettingIntensity, 0.1f);
    // About three tenths of the fade, so fog and vignette must both lie strictly between their
    // ends.
    Seconds(0.1f);
    const float early = platform::Shader::GetGlobalColor(qt::ShaderIDs::_FogColor).r;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.5f);
    EXPECT_GT(effector.vignettingIntensity, 0.1f);
    EXPECT_LT(effector.vignettingIntensity, 0.8f);
    // 0.4 s in total, past the third of a second. The end values are compared exactly, so the fade
    // has to land on its goals and not merely near them.
    Seconds(0.3f);
    EXPECT_FALSE(Setting().fadingIn());
    EXPECT_EQ(platform::Color::white(), MainCamera().backgroundColor());
    EXPECT_EQ(platform::Color::white(), platform::Shader::GetGlobalColor(qt::ShaderIDs::_FogColor));
    EXPECT_FLOAT_EQ(0.8f, effector.vignettingIntensity);
}

class EffectFaderTest : public PostTest {};

TEST_F(EffectFaderTest, TheGaussianBlurFadeReachesOneAfterItsDurationAndSwitchesTheBlurOn) {
    PostEffector& effector = Effector();
    // The effect is on from the beginning, so within this test the keyword depends on the
    // intensity alone.
    effector.SetActive<qt::GaussianBlurComponent>(true);
    qt::GaussianBlurFader::Fade(true, 0.3f);
    Frame();
    EXPECT_LT(effector.gaussianBlurIntensity, 0.5f);
    bool offWhileLow = true;
    // With the frame above that makes nine, which must cover the 0.3 s. Each one is checked, since
    // the keyword may not appear while the intensity is below the stack's limit of 0.01.
    for (int frame = 0; frame < 8; ++frame) {
        Frame();
        if (effector.gaussianBlurIntensity < 0.01f && Uber().IsKeywordEnabled("GAUSSIAN_BLUR")) {
            offWhileLow = false;
        }
    }
    EXPECT_TRUE(offWhileLow);
    EXPECT_FLOAT_EQ(1.0f, effector.gaussianBlurIntensity);
    EXPECT_TRUE(Uber().IsKeywordEnabled("GAUSSIAN_BLUR"));

    // Out again, to 0: the effect goes off.
    qt::GaussianBlurFader::Fade(false, 0.3f);
    // Longer than the 0.3 s of the fade. The intensity ends below the limit, so the keyword goes
    // without a call to SetActive.
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(0.0f, effector.gaussianBlurIntensity);
    EXPECT_FALSE(Uber().IsKeywordEnabled("GAUSSIAN_BLUR"));
}

TEST_F(EffectFaderTest, FilmGrainAndVignetteFadeToTheirIntensityAndBack) {
    PostEffector& effector = Effector();
    // Starts from 0 so that the 0.25 at the end can only come from the fade.
    effector.filmGrainIntensity = 0.0f;
    qt::FilmGrainFader::Fade(true, 0.3f, 0.25f);
    // The last argument is the strength when faded in. Fading out ends at 0 whatever it says, and
    // fading in below ends at 0.7. Both faders run over the same frames without disturbing each
    // other.
    qt::VignettingFader::Fade(false, 0.3f, 0.7f);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(0.25f, effector.filmGrainIntensity);
    EXPECT_FLOAT_EQ(0.0f, effector.vignettingIntensity);
    qt::VignettingFader::Fade(true, 0.3f, 0.7f);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(0.7f, effector.vignettingIntensity);
}

TEST_F(EffectFaderTest, WithoutAPostEffectorAFadeDoesNothing) {
    // Effector() is not called in this test, so the fixture has made no camera. The wait is longer
    // than both fades, which gives a late step the chance to go wrong.
    qt::GaussianBlurFader::Fade(true, 0.3f);
    qt::FilmGrainFader::Fade(true, 0.3f, 0.25f);
    Seconds(0.4f);
    SUCCEED() << "no effector on a main camera: nothing to fade, nothing breaks";
}

}  // namespace
