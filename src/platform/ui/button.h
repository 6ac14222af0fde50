#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

// A control that raises `onClick` when a press is released over it, while it
// is interactable.
class Button final : public Selectable, public IPointerClickHandler {
  public:
    UiEvent& onClick() { return on_click_; }

    void OnPointerClick(PointerEventData& eventData) override;

    // Template settings: those of Selectable, plus persistent click listeners
    // under "onClickTargets" / "onClickMethods".
    void Configure(const ComponentSettings& settings) override;

  private:
    UiEvent on_click_;
};

}  // namespace platform
