#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/color_block.h"
#include "platform/ui/event_handlers.h"

namespace platform {

class Graphic;
class Image;

// Base of interface controls: an interactable flag (also withheld by canvas
// groups above), a press state, and a colour tint per state applied to the
// target graphic's renderer tint. While not interactable the control shows the
// disabled colour.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    enum class Transition { None, ColorTint };

    bool interactable() const { return interactable_; }
    void set_interactable(bool interactable);
    const ColorBlock& colors() const { return colors_; }
    void set_colors(const ColorBlock& colors);
    Transition transition() const { return transition_; }
    void set_transition(Transition transition);
    // The graphic that shows the state; the graphic on this object unless set.
    Graphic* targetGraphic() const;
    void set_targetGraphic(Graphic* graphic);
    // The target graphic when it is an Image.
    Image* image() const;

    // Interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool IsPressed() const { return pointer_down_ && IsInteractable(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    void Configure(const ComponentSettings& settings) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows state changes that come from outside (canvas groups, selection).
    void Update() override;

  protected:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    SelectionState currentSelectionState() const;
    // Tints the target graphic for `state`, at once or over the fade duration.
    void DoStateTransition(SelectionState state, bool instant);

  private:
    void Refresh(bool instant);

    bool interactable_ = true;
    ColorBlock colors_;
    Transition transition_ = Transition::ColorTint;
    Ref<Graphic> target_graphic_;
    bool pointer_down_ = false;
    SelectionState shown_state_ = SelectionState::Normal;
    bool shown_ = false;
};

}  // namespace platform
