#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_event.h"

namespace platform {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace platform

namespace qt {

class HUD;
class TweenBehaviour;

// The three star slots: each lights yellow with a pop when its star is picked
// up in this run, and goes back to white with its empty mark on a restart.
class StarController {
  public:
    explicit StarController(HUD& hud);
    void Update();

    HUD& m_HUD;
    int m_LastStarCount = 0;
    std::array<platform::Vector3, 3> m_StarSlotScale{};
    std::array<platform::Ref<platform::Transform>, 3> m_StarSlotTransforms{};
};

// Makes the restart button beat while the car has crashed: 1.5 s pause, 0.4 s
// beat, pause, beat, ...
class RestartController {
  public:
    // One beat: the button's scale through the keyed factors over 0.4 s.
    class BeatAnim {
      public:
        void Start(platform::RectTransform* rectTransform);
        void Update();

        bool m_Finished = true;
        platform::Ref<platform::RectTransform> m_RectTransform;
        platform::Vector3 m_DefaultScale{1, 1, 1};
        std::array<float, 5> m_Keys{1.0f, 1.15f, 1.05f, 1.2f, 1.0f};
        float m_CurT = 0.0f;
    };

    explicit RestartController(HUD& hud);
    void Update();

    HUD& m_HUD;
    platform::Vector3 m_DefaultScale{1, 1, 1};
    platform::Ref<platform::RectTransform> m_RectTransform;
    BeatAnim m_BeatAnim;
    float m_Time = -1.0f;
    int m_State = 0;
};

// Slides the bolt panel down from the top edge, keeps it 3.5 s, slides it back.
class FadeAnimation {
  public:
    static constexpr float m_Duration = 3.5f;
    static constexpr float m_FadeDuration = 0.7f;

    explicit FadeAnimation(platform::RectTransform* rectTransform);
    void FadeIn();
    void Update();

    platform::Ref<platform::RectTransform> m_RectTransform;
    platform::Vector2 m_Position;
    platform::Vector2 m_Destination;
    int m_State = 0;
    float m_Time = 0.0f;
    platform::Tween m_FadeInTweener;
    platform::Tween m_FadeOutTweener;

  protected:
    void FadeOut();
    void OnFadeInCompleted();
    void OnFadeOutCompleted();
};

// Pops a number: snaps to 1.4 times after a delay, runs the callback, shrinks
// back to 1 in 0.5 s.
class SizeAnimation {
  public:
    static constexpr float m_Scale = 1.4f;
    static constexpr float m_Duration = 0.5f;

    explicit SizeAnimation(platform::RectTransform* rectTransform);
    void Start(float delay, std::function<void()> callback);

    platform::Ref<platform::RectTransform> m_RectTransform;
    platform::Vector3 m_TargetSize{m_Scale, m_Scale, m_Scale};
};

// Shows the bolt count sliding in whenever a restart spends a bolt: the old
// count while the panel comes in, the new one with the pop.
class BoltController {
  public:
    explicit BoltController(HUD& hud);
    void Update();

    HUD& m_HUD;
    std::unique_ptr<FadeAnimation> m_FadeAnimation;
    std::unique_ptr<SizeAnimation> m_SizeAnimation;
    int m_LastBoltNum = -1;
    platform::Ref<platform::Text> m_BoltNum;

  protected:
    void OnScaleStart();
};

// The in-level display over the board: star slots, the beating restart button,
// the sliding bolt panel, the way back to the level list, and the tutorial's
// circle and finger.
//
// Template settings: "starSlots", "starSlotChilds" (lists of image paths, three
// each), "restartBtn", "restartImage" (with a TweenBehaviour), "bolt",
// "boltText", "tutorialCircle", "tutorialFinger", "shop" (the in-level shop
// panel). Buttons call "OnRestart" and "OnLevelList".
class HUD final : public platform::Component, public platform::IMessageReceiver {
  public:
    HUD();
    ~HUD() override;

    void Configure(const platform::ComponentSettings& settings) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool ReceiveMessage(std::string_view method) override;

    void OnRestart();
    void OnLevelList();
    // Closes the in-level shop panel if it is open: leaving the level does, and so
    // does a reward that restarted it.
    void CloseShop();
    // The display of the running game, or null.
    static HUD* Current();

    std::vector<platform::Ref<platform::Image>> starSlots;
    std::vector<platform::Ref<platform::Image>> starSlotChilds;
    platform::Ref<platform::RectTransform> restartBtn;
    platform::Ref<platform::Image> restartImage;
    platform::Ref<platform::RectTransform> bolt;
    platform::Ref<platform::Text> boltText;
    platform::Ref<platform::RectTransform> tutorialCircle;
    platform::Ref<platform::RectTransform> tutorialFinger;
    platform::Ref<platform::GameObject> shop;

    std::unique_ptr<StarController> m_StarController;
    std::unique_ptr<RestartController> m_RestartController;
    std::unique_ptr<BoltController> m_BoltController;
    platform::Ref<TweenBehaviour> m_RestartTween;

  private:
    void HideTutorial();
};

}  // namespace qt
