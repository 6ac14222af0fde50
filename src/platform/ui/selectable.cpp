/*
 * Turns the interactable flag, canvas groups, left-button presses and the current selection into
 * one state and tints a target graphic to match. Setters, pointer events, enabling and the
 * per-frame Update all end in Refresh, which asks currentSelectionState for the state and calls
 * DoStateTransition when something has to be shown. The pair shown_ and shown_state_ remembers
 * what was last applied, so a steady state does not restart its fade every frame. Code that
 * changes how a state looks clears shown_ first.
 */
#include "platform/ui/selectable.h"

#include "platform/core/component_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

namespace {

// Each current value is handed in as the fallback for its key, so a block that names only some
// colours is merged into `colors`.
ColorBlock ReadColorBlock(const ComponentSettings& settings, ColorBlock colors) {
    if (!settings.Has("colors")) {
        return colors;
    }
    const Json& values = settings.json()["colors"];
    // The colour block is a nested object with colours and numbers only, so
    // paths never need resolving and the owner can stand in for the root.
    const ComponentSettings nested(values, settings.owner(), settings.owner(), settings.source());
    colors.normalColor = nested.ColorValue("normalColor", colors.normalColor);
    colors.highlightedColor = nested.ColorValue("highlightedColor", colors.highlightedColor);
    colors.pressedColor = nested.ColorValue("pressedColor", colors.pressedColor);
    colors.selectedColor = nested.ColorValue("selectedColor", colors.selectedColor);
    colors.disabledColor = nested.ColorValue("disabledColor", colors.disabledColor);
    colors.colorMultiplier = nested.Float("colorMultiplier", colors.colorMultiplier);
    colors.fadeDuration = nested.Float("fadeDuration", colors.fadeDuration);
    return colors;
}

}  // namespace

void Selectable::set_interactable(bool interactable) {
    if (interactable_ == interactable) {
        return;
    }
    interactable_ = interactable;
    if (!interactable_ && Engine::HasCurrent()) {
        // A control that can no longer be used lets go of the selection.
        if (EventSystem* events = Engine::Current().FindSystem<EventSystem>();
            events != nullptr && events->currentSelectedGameObject() == &gameObject()) {
            events->SetSelectedGameObject(nullptr);
        }
    }
    // Fades while the control is active and switches at once while it is not.
    Refresh(!isActiveAndEnabled());
}

void Selectable::set_colors(const ColorBlock& colors) {
    colors_ = colors;
    // The state itself has not changed, so without this Refresh would return early and the new
    // colours would wait for the next state change.
    shown_ = false;
    Refresh(!isActiveAndEnabled());
}

void Selectable::set_transition(Transition transition) {
    transition_ = transition;
    shown_ = false;
    Refresh(true);
}

Graphic* Selectable::targetGraphic() const {
    return target_graphic_.get();
}

void Selectable::set_targetGraphic(Graphic* graphic) {
    target_graphic_ = Ref<Graphic>(graphic);
    shown_ = false;
    Refresh(true);
}

Image* Selectable::image() const {
    // Null when there is no target graphic as well as when it is of another type.
    return dynamic_cast<Image*>(target_graphic_.get());
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    // A blocked control does not take the selection, but the press is still recorded below.
    // IsPressed and currentSelectionState check interactability themselves, so the press shows
    // only while the control is usable.
    if (IsInteractable() && Engine::HasCurrent()) {
        Engine::Current().System<EventSystem>().SetSelectedGameObject(&gameObject());
    }
    pointer_down_ = true;
    Refresh(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    pointer_down_ = false;
    Refresh(false);
}

// Fields are written without a Refresh; the tint follows with OnEnable or the next Update. A
// transition name other than the two below keeps the current setting.
void Selectable::Configure(const ComponentSettings& settings) {
    interactable_ = settings.Bool("interactable", interactable_);
    colors_ = ReadColorBlock(settings, colors_);
    const std::string transition = settings.String("transition", "");
    if (transition == "None") {
        transition_ = Transition::None;
    } else if (transition == "ColorTint") {
        transition_ = Transition::ColorTint;
    }
    if (settings.Has("targetGraphic")) {
        target_graphic_ = Ref<Graphic>(settings.ComponentOf<Graphic>("targetGraphic"));
    }
}

void Selectable::Awake() {
    // A graphic that was configured or set earlier is kept.
    if (!target_graphic_) {
        target_graphic_ = Ref<Graphic>(gameObject().GetComponent<Graphic>());
    }
}

void Selectable::OnEnable() {
    Refresh(true);
}

void Selectable::OnDisable() {
    // Otherwise a press cut short by disabling would still show when the control is enabled again.
    pointer_down_ = false;
    // Leave the graphic untinted while the control is off.
    if (Graphic* graphic = target_graphic_.get();
        graphic != nullptr && transition_ == Transition::ColorTint) {
        graphic->CrossFadeColor(Color::white(), 0.0f, true, true);
    }
    // The graphic is now white, which matches no recorded state, so the next Refresh has to apply
    // the tint again.
    shown_ = false;
}

void Selectable::Update() {
    Refresh(false);
}

// The order of the tests is the priority: disabled beats pressed, and pressed beats selected. A
// left press on a usable control also selects it, so it shows Pressed while held and Selected
// after release, for as long as it keeps the selection.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (pointer_down_) {
        return SelectionState::Pressed;
    }
    if (Engine::HasCurrent()) {
        if (const EventSystem* events = Engine::Current().FindSystem<EventSystem>();
            events != nullptr && events->currentSelectedGameObject() == &gameObject()) {
            return SelectionState::Selected;
        }
    }
    return SelectionState::Normal;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* graphic = target_graphic_.get();
    // Refresh has already recorded the state by now, even though nothing is tinted; this is why
    // changing the graphic or the transition clears shown_.
    if (graphic == nullptr || transition_ != Transition::ColorTint) {
        return;
    }
    Color tint = colors_.normalColor;
    switch (state) {
        case SelectionState::Normal:
            tint = colors_.normalColor;
            break;
        case SelectionState::Highlighted:
            tint = colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors_.pressedColor;
            break;
        case SelectionState::Selected:
            tint = colors_.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = colors_.disabledColor;
            break;
    }
    graphic->CrossFadeColor(tint * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration,
                            true, true);
}

void Selectable::Refresh(bool instant) {
    const SelectionState state = currentSelectionState();
    // Skips only when the same state has already been applied and no instant change is asked for;
    // an instant request always goes through and cuts a running fade short.
    if (shown_ && state == shown_state_ && !instant) {
        return;
    }
    shown_state_ = state;
    shown_ = true;
    DoStateTransition(state, instant);
}

}  // namespace platform
