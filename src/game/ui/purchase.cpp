/*
 * Runs the shop panel's ads button and its exit. Awake records the original colours of the
 * graphics at and under the button's visual root; Update polls AdsScript and, when readiness
 * flips, switches the button and recolours those graphics from the record. Button messages arrive
 * by name through ReceiveMessage, and OnExit picks a flow request from the place the game is in.
 * PanelToggle, separately, switches its own object on and off by the same kind of message.
 */
#include "game/ui/purchase.h"

#include <string>

#include "game/app/context.h"
#include "game/progress/player_info.h"
#include "game/ui/ads_script.h"
#include "game/world/game_scene.h"
#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace qt {

void Purchase::Configure(const platform::ComponentSettings& settings) {
    if (platform::GameObject* root = settings.Object("m_AdsTransform")) {
        m_AdsTransform = &root->transform();
    }
    m_AdsBtn = settings.ComponentOf<platform::Button>("m_AdsBtn");
}

void Purchase::Awake() {
    m_AdsGraphics.clear();
    // Colours must be recorded before UpdateAdsPose darkens them, or the halved values would
    // become the originals.
    AddGraphic(m_AdsTransform.get(), m_AdsGraphics);
    UpdateAdsPose(m_AdsIsReady);
    platform::Log::Info("Purchase panel: " + gameObject().name());
}

void Purchase::AddGraphic(platform::Transform* childTransform,
                          std::map<std::uint64_t, GraphicColor>& graphics) {
    if (childTransform == nullptr) {
        return;
    }
    for (const auto& child : childTransform->gameObject().children()) {
        AddGraphic(&child->transform(), graphics);
    }
    if (auto* graphic = childTransform->gameObject().GetComponent<platform::Graphic>()) {
        graphics[graphic->instance_id()] = {graphic, graphic->color()};
    }
}

void Purchase::UpdateAdsPose(bool isReady) {
    const float shade = isReady ? 1.0f : 0.5f;
    for (auto& [id, entry] : m_AdsGraphics) {
        platform::Graphic* graphic = entry.graphic.get();
        if (graphic == nullptr) {
            continue;
        }
        // Shading starts from the recorded colour, so repeated switches do not build up: red 0.8
        // goes to 0.4 and back to 0.8. Alpha comes from the graphic as it is now, so a change of
        // transparency made elsewhere is kept.
        const float alpha = graphic->color().a;
        graphic->set_color(
            {entry.color.r * shade, entry.color.g * shade, entry.color.b * shade, alpha});
    }
}

void Purchase::Update() {
    if (AdsScript::Instance == nullptr) {
        return;
    }
    const bool ready = AdsScript::Instance->IsReady();
    if (ready == m_AdsIsReady) {
        return;
    }
    if (platform::Button* button = m_AdsBtn.get()) {
        button->set_interactable(ready);
    }
    m_AdsIsReady = ready;
    UpdateAdsPose(ready);
    platform::Log::Info(ready ? "AdsIsReady = True" : "AdsIsReady = False");
}

bool Purchase::ReceiveMessage(std::string_view method) {
    if (method == "OnAds") {
        OnAds();
    } else if (method == "OnExit") {
        OnExit();
    } else {
        return false;
    }
    return true;
}

void Purchase::OnAds() {
    platform::Log::Info("OnAds");
    // Readiness is asked again here, because m_AdsIsReady only reflects the last Update.
    if (AdsScript::Instance != nullptr && AdsScript::Instance->IsReady()) {
        AdsScript::Instance->ShowAd();
    }
}

void Purchase::OnExit() {
    if (!GameContext::HasInstance()) {
        return;
    }
    platform::Log::Info("Purchase.OnExit");
    const FlowPlace place = GameContext::Place();
    if (place == FlowPlace::LevelSelect) {
        GameContext::Request(FlowRequest::ResumePaging);
        return;
    }
    if (place != FlowPlace::Playing) {
        return;
    }
    PlayerInfo& info = GameContext::PlayerInfo();
    // Leaving during play costs one bolt: with 3 the level restarts and 2 remain, while with 0 the
    // player goes to the level list and nothing is deducted.
    if (info.m_Bolt <= 0) {
        GameContext::Request(FlowRequest::LevelList);
        return;
    }
    GameContext::Request(FlowRequest::RestartPlaying);
    GameContext::GameScene().Restart();
    info.AddBolt(-1);
}

bool PanelToggle::ReceiveMessage(std::string_view method) {
    if (method == "Show") {
        gameObject().SetActive(true);
    } else if (method == "Hide") {
        gameObject().SetActive(false);
    } else {
        return false;
    }
    return true;
}

}  // namespace qt
