#pragma once

#include <map>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/ui_event.h"

namespace platform {
class Button;
class Graphic;
class Transform;
}  // namespace platform

namespace qt {

// The shop panel: its ads button is bright and interactable while a rewarded
// video is ready and greyed (half its colours) while none is, and its close
// button goes back to what the panel was opened from. The panel is a dialog: it takes
// every press on it and on its backdrop, so none turns a tile of the level below.
//
// Template settings: "m_AdsTransform" (the ads button's visual root),
// "m_AdsBtn". Buttons call "OnAds" and "OnExit".
class Purchase final : public platform::Component,
                       public platform::IMessageReceiver,
                       public platform::IPointerDownHandler {
  public:
    void Configure(const platform::ComponentSettings& settings) override;
    void Awake() override;
    void Update() override;
    bool ReceiveMessage(std::string_view method) override;
    void OnPointerDown(platform::PointerEventData&) override {}

    void OnAds();
    void OnExit();

    platform::Ref<platform::Transform> m_AdsTransform;
    platform::Ref<platform::Button> m_AdsBtn;

    struct GraphicColor {
        platform::Ref<platform::Graphic> graphic;
        platform::Color color;
    };
    // Keyed by instance id, so the walk is in a stable order.
    std::map<std::uint64_t, GraphicColor> m_AdsGraphics;
    bool m_AdsIsReady = false;

  protected:
    void AddGraphic(platform::Transform* childTransform,
                    std::map<std::uint64_t, GraphicColor>& graphics);
    void UpdateAdsPose(bool isReady);
};

// Shows or hides the object it sits on when a button sends "Show" or "Hide";
// the templates open and close their panels with it.
class PanelToggle final : public platform::Component, public platform::IMessageReceiver {
  public:
    bool ReceiveMessage(std::string_view method) override;
};

}  // namespace qt
