#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/ui_event.h"

namespace platform {
class Button;
class GameObject;
class GameObjectTemplate;
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace platform

namespace qt {

// The level-complete panel: the level number, the run's stars lit one after
// another (pop, spark, coin sound), and restart, next and list buttons.
//
// Template settings: "starSlots", "starSlotChilds" (lists of image paths),
// "starSpark" (a template path), "levelText", "nextLevelBtn",
// "nextLevelIcon". Buttons call "OnRestart", "OnNextLevel", "OnLevelList";
// something in the template calls "OnNextStarAnim" once the panel is shown.
class LevelPanel final : public platform::Component, public platform::IMessageReceiver {
  public:
    void Configure(const platform::ComponentSettings& settings) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    bool ReceiveMessage(std::string_view method) override;

    void OnNextStarAnim();
    void OnRestart();
    void OnNextLevel();
    void OnLevelList();

    std::vector<platform::Ref<platform::Image>> starSlots;
    std::vector<platform::Ref<platform::Image>> starSlotChilds;
    platform::Ref<platform::GameObjectTemplate> starSpark;
    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Button> nextLevelBtn;
    platform::Ref<platform::Image> nextLevelIcon;

    platform::Ref<platform::ParticleSystem> m_StarSpark;
    int m_StarAnimCount = 0;
    float m_StartTime = -1.0f;
    bool m_Fadeing = false;

  protected:
    void StarAnimation(int starAnimCount);
    void OnCompleted();
    void PlayStarSpark(platform::Transform* starTransform);
    void PlaySound(int starCount);
    void EnableNextLevel(bool enable);

  private:
    void MakeStarSpark();
};

// Calls the panel's "OnNextStarAnim" once the panel has been on screen for
// `delay` seconds (the fade-in's length by default): the template's own cue.
class LevelPanelCue final : public platform::Component {
  public:
    void Configure(const platform::ComponentSettings& settings) override;
    void OnEnable() override;
    void Update() override;

    float delay = 0.3f;

  private:
    float m_ShownAt = -1.0f;
};

}  // namespace qt
