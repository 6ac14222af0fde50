/*
 * Prepares what the rendering tests share and hands it out through small accessors. The
 * constructor sets the screen size and makes the textures and source materials, while the camera
 * waits for the first Effector() call. Setting(), MainCamera(), Uber() and UberKeywords() go
 * through that call too, so each of them may be the one that creates the camera. Reset() removes
 * the camera but keeps the textures and materials, which the next effector is given again.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/render/effect_components.h"
#include "game/render/post_effector.h"
#include "game/render/render_setting.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/render_system.h"
#include "platform/render/shader.h"
#include "platform/render/texture2d.h"
#include "testing/engine_fixture.h"

namespace post_testing {

// A main camera with the post effector and its five materials, headless: the
// stack runs for real and the render system records every blit.
class PostTest : public testing_support::EngineTest {
  protected:
    explicit PostTest(int width = 1920, int height = 1080) {
        platform::InputFeed::SetScreenSize(width, height);
        lut_ = std::make_unique<platform::Texture2D>(256, 16);
        for (int i = 0; i < 3; ++i) {
            grain_.push_back(std::make_unique<platform::Texture2D>(8, 8));
        }
        // The order fixes the indices: Effector() hands out sources_[0] to sources_[4] by
        // position, so a shader moved here must move there as well.
        for (const char* shader : {"Hidden/Uber", "Hidden/Bloom", "Hidden/RadialBlur",
                                   "Hidden/GaussianBlur", "Hidden/SSAO"}) {
            sources_.push_back(
                std::make_unique<platform::Material>(platform::Shader::Find(shader)));
        }
    }

    // Made on first use, so that a test may change the screen before.
    qt::PostEffector& Effector(bool withRenderSetting = false) {
        // The flag counts only on the call that creates the camera; later calls return the
        // existing effector whatever they pass.
        if (effector_ == nullptr) {
            platform::GameObject* object = platform::GameObject::Create("Main Camera");
            object->set_tag("MainCamera");
            object->AddComponent<platform::Camera>();
            qt::PostEffector& effector = object->AddComponent<qt::PostEffector>();
            // The fixture stays the owner through its unique_ptr; the effector is given a
            // reference to the same object.
            effector.uberMaterial = platform::Ref<platform::Material>(sources_[0].get());
            effector.bloomMaterial = platform::Ref<platform::Material>(sources_[1].get());
            effector.radialBlurMaterial = platform::Ref<platform::Material>(sources_[2].get());
            effector.gaussianBlurMaterial = platform::Ref<platform::Material>(sources_[3].get());
            effector.ssaoMaterial = platform::Ref<platform::Material>(sources_[4].get());
            effector.lut2D = platform::Ref<platform::Texture2D>(lut_.get());
            for (const auto& texture : grain_) {
                effector.filmGrainTextures.emplace_back(texture.get());
            }
            if (withRenderSetting) {
                setting_ = &object->AddComponent<qt::RenderSetting>();
            }
            effector_ = &effector;
        }
        return *effector_;
    }
    // Must come before a plain Effector() call in a test or after a Reset(). If the camera was
    // made without the setting, setting_ is still null.
    qt::RenderSetting& Setting() {
        Effector(true);
        return *setting_;
    }
    // Drops the camera and its effector; the next Effector() makes new ones.
    void Reset() {
        if (effector_ != nullptr) {
            platform::Destroy(&effector_->gameObject());
            effector_ = nullptr;
            setting_ = nullptr;
            // Gives the destruction a frame to take effect before another main camera is made.
            Frame();
        }
    }
    platform::Camera& MainCamera() {
        return *Effector().gameObject().GetComponent<platform::Camera>();
    }

    // The composite material the stack drew the frame with.
    platform::Material& Uber() { return *Effector().m_UberMaterial; }
    // Returned by value, so a list taken earlier does not follow later frames. It needs the
    // effector's material copy, hence a frame first.
    std::vector<std::string> UberKeywords() { return Uber().shaderKeywords(); }
    platform::RenderTexturePool& Pool() {
        return platform::RenderSystem::Get().temporaryTextures();
    }

    std::unique_ptr<platform::Texture2D> lut_;
    std::vector<std::unique_ptr<platform::Texture2D>> grain_;
    std::vector<std::unique_ptr<platform::Material>> sources_;

  private:
    // Neither pointer owns its component; both belong to the camera's object, and null means that
    // there is none at the moment.
    qt::PostEffector* effector_ = nullptr;
    qt::RenderSetting* setting_ = nullptr;
};

}  // namespace post_testing
