/*
 * Raises the click event for left-button clicks only, and checks that the button is enabled and
 * interactable at the moment the click arrives.
 */
#include "platform/ui/button.h"

#include "platform/ui/pointer_event_data.h"

namespace platform {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    on_click_.Invoke();
}

void Button::Configure(const ComponentSettings& settings) {
    Selectable::Configure(settings);
    on_click_.Configure(settings, "onClick");
}

}  // namespace platform
