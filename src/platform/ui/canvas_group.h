#pragma once

#include "platform/core/component.h"

namespace platform {

class GameObject;

// Fades, locks or lets pointer events through a whole branch of an interface:
// its alpha multiplies the drawn alpha of every graphic below, `interactable`
// false makes the controls below non-interactable, and `blocksRaycasts` false
// makes the graphics below invisible to pointer events. Groups nest by
// multiplying (alpha) and and-ing (the flags) unless one ignores its parents.
class CanvasGroup final : public Component {
  public:
    float alpha() const { return alpha_; }
    void set_alpha(float alpha);
    bool interactable() const { return interactable_; }
    void set_interactable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocks_raycasts_; }
    void set_blocksRaycasts(bool blocks) { blocks_raycasts_ = blocks; }
    bool ignoreParentGroups() const { return ignore_parent_groups_; }
    void set_ignoreParentGroups(bool ignore) { ignore_parent_groups_ = ignore; }

    // What the enabled groups on `object` and above say, for a graphic or
    // control on that object.
    static float GroupAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

    void Configure(const ComponentSettings& settings) override;

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocks_raycasts_ = true;
    bool ignore_parent_groups_ = false;
};

}  // namespace platform
