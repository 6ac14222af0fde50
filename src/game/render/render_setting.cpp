/*
 * Applies the quality level, fog and wind, and runs the short start-up fade. OnEnable finds the
 * effector and camera on its own object and applies everything; Start then begins the fade, and
 * Update advances it until it is done. Fog changes go through UpdateFogColor, which keeps the
 * camera background and the shader fog the same. ApplyRenderLevel changes the level at run time by
 * switching the components off and on, so it relies on OnEnable doing the full set-up.
 */
#include "game/render/render_setting.h"

#include <algorithm>
#include <string_view>

#include "game/render/effect_components.h"
#include "game/render/post_effector.h"
#include "game/render/shader_ids.h"
#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/shader.h"

namespace qt {
namespace {

constexpr float kFadeSeconds = 0.3f;

}  // namespace

void RenderSetting::Configure(const platform::ComponentSettings& settings) {
    if (settings.Has("renderLevel")) {
        const std::string level = settings.String("renderLevel");
        // The match is exact and case-sensitive, and anything other than "Low" or "Middle" means
        // High. ParseRenderLevel below takes lower-case words instead and refuses unknown ones.
        renderLevel = level == "Low"      ? RenderLevel::Low
                      : level == "Middle" ? RenderLevel::Middle
                                          : RenderLevel::High;
    }
    fogColor = settings.ColorValue("fogColor", fogColor);
    fogColorIntensity = settings.Float("fogColorIntensity", fogColorIntensity);
    fogHeight = settings.Float("fogHeight", fogHeight);
    wind = settings.Float("wind", wind);
}

void RenderSetting::OnEnable() {
    m_PostEffector = platform::Ref<PostEffector>(gameObject().GetComponent<PostEffector>());
    m_Camera = platform::Ref<platform::Camera>(gameObject().GetComponent<platform::Camera>());
    // Enabling alone never fades; only Start sets this flag.
    m_FadeIn = false;
    UpdateRenderLevel();
    UpdateGlobalParam();
}

// Needs the references that OnEnable found.
void RenderSetting::Start() {
    m_FadeIn = true;
    m_StartTime = platform::Time::time();
    fogColor = platform::Color::black();
    if (PostEffector* effector = m_PostEffector.get()) {
        // The intensity must be saved before it is zeroed, since Update scales the saved value
        // back up.
        m_VignettingIntensity = effector->vignettingIntensity;
        effector->vignettingIntensity = 0.0f;
    }
    UpdateFogColor();
}

void RenderSetting::Update() {
    if (!m_FadeIn) {
        return;
    }
    // The share of the fade that has passed: 0.15 s after the start a is 0.5, giving half the
    // saved vignette and a mid-grey fog.
    float a = (platform::Time::time() - m_StartTime) / kFadeSeconds;
    if (a >= 1.0f) {
        // Clamping makes the last step land exactly on the saved vignette and on white, however
        // late the frame comes. The flag is cleared first, but this frame still writes the final
        // values.
        a = 1.0f;
        m_FadeIn = false;
    }
    if (PostEffector* effector = m_PostEffector.get()) {
        effector->vignettingIntensity = a * m_VignettingIntensity;
    }
    fogColor = platform::Color(a, a, a, a);
    UpdateFogColor();
}

// SetActive creates an effect even when switching it off, so in Middle and High bloom is created
// first and keeps the first place in the prepare order. Without an effector only the shader detail
// limit changes.
void RenderSetting::UpdateRenderLevel() {
    PostEffector* effector = m_PostEffector.get();
    switch (renderLevel) {
        case RenderLevel::Low:
            platform::Shader::set_globalMaximumLOD(100);
            if (effector != nullptr) {
                effector->SetActive<BloomComponent>(false);
                effector->SetActive<LutComponent>(false);
                effector->SetActive<GaussianBlurComponent>(false);
                effector->SetActive<VignettingComponent>(true);
                // Comes last, because disabling the effector makes it drop its effects.
                effector->set_enabled(false);
            }
            break;
        case RenderLevel::Middle:
            platform::Shader::set_globalMaximumLOD(200);
            if (effector != nullptr) {
                // Enabled before the effects are switched on, so that the effector has its camera
                // by the time they start.
                effector->set_enabled(true);
                effector->SetActive<BloomComponent>(false);
                effector->SetActive<LutComponent>(true);
                effector->SetActive<GaussianBlurComponent>(true);
                effector->SetActive<VignettingComponent>(true);
            }
            break;
        case RenderLevel::High:
            platform::Shader::set_globalMaximumLOD(300);
            if (effector != nullptr) {
                effector->set_enabled(true);
                effector->SetActive<BloomComponent>(true);
                effector->SetActive<LutComponent>(true);
                effector->SetActive<GaussianBlurComponent>(true);
                effector->SetActive<VignettingComponent>(true);
                // Middle does not mention film grain, so going from High to Middle relies on
                // ApplyRenderLevel clearing the effects first.
                effector->SetActive<FilmGrainComponent>(true);
            }
            break;
    }
}

void RenderSetting::UpdateGlobalParam() {
    platform::Shader::SetGlobalFloat(ShaderIDs::_FogHeight, fogHeight);
    platform::Shader::SetGlobalColor(ShaderIDs::_GlobalColor, platform::Color::white());
    platform::Shader::SetGlobalFloat(ShaderIDs::_Wind, wind);
    UpdateFogColor();
}

// The colour is made linear before it is scaled, and alpha is scaled too. Background and fog get
// the same result, so fully fogged objects blend into the background.
void RenderSetting::UpdateFogColor() {
    const platform::Color linear = fogColor.linear();
    const platform::Color c(linear.r * fogColorIntensity, linear.g * fogColorIntensity,
                            linear.b * fogColorIntensity, linear.a * fogColorIntensity);
    if (platform::Camera* camera = m_Camera.get()) {
        camera->set_backgroundColor(c);
    }
    platform::Shader::SetGlobalColor(ShaderIDs::_FogColor, c);
}

// On failure out keeps its value. The text must not be null, since a string_view is built from it
// directly.
bool ParseRenderLevel(const char* text, RenderSetting::RenderLevel& out) {
    const std::string_view word(text);
    if (word == "low") {
        out = RenderSetting::RenderLevel::Low;
    } else if (word == "middle") {
        out = RenderSetting::RenderLevel::Middle;
    } else if (word == "high") {
        out = RenderSetting::RenderLevel::High;
    } else {
        return false;
    }
    return true;
}

// Does nothing without a main camera or when that camera has no RenderSetting.
void ApplyRenderLevel(RenderSetting::RenderLevel level) {
    platform::Camera* camera = platform::Camera::main();
    RenderSetting* setting =
        camera != nullptr ? camera->gameObject().GetComponent<RenderSetting>() : nullptr;
    if (setting == nullptr) {
        return;
    }
    setting->renderLevel = level;
    // As if the game had started at this level: no effect of the level before stays on.
    if (PostEffector* effector = camera->gameObject().GetComponent<PostEffector>()) {
        effector->set_enabled(false);
    }
    // Switching off and on runs OnEnable, which reads the new level. A disabled setting only
    // stores the level and applies it when it is next enabled.
    if (setting->enabled()) {
        setting->set_enabled(false);
        setting->set_enabled(true);
    }
}

void Billboard::Update() {
    if (platform::Camera* camera = platform::Camera::main()) {
        // Copies the camera's rotation instead of aiming at its position, so billboards all face
        // the same way wherever they stand. The main camera is looked up every frame, so a change
        // of camera is followed.
        transform().set_rotation(camera->transform().rotation());
    }
}

void DepthMapTest::OnEnable() {
    if (platform::Camera* camera = platform::Camera::main()) {
        // Set once on enabling, for whichever camera is the main one at that moment.
        camera->set_depthTextureMode(platform::DepthTextureMode::Depth);
    }
}

}  // namespace qt
