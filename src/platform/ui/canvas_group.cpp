/*
 * Combines the canvas groups that apply to one object by walking from it to the root. Each query
 * passes a visitor to one shared walk, which stops when the visitor returns false or after a group
 * that ignores its parents. Nothing is cached, so a changed group counts from the next query.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/math/mathf.h"

namespace platform {

namespace {

// Walks the enabled groups from `object` up until one ignores its parents.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const GameObject* current = &object; current != nullptr; current = current->parent()) {
        const CanvasGroup* group = current->GetComponent<CanvasGroup>();
        // A disabled group is passed over entirely, so its ignoreParentGroups does not end the
        // walk either.
        if (group == nullptr || !group->enabled()) {
            continue;
        }
        if (!visit(*group) || group->ignoreParentGroups()) {
            return;
        }
    }
}

}  // namespace

void CanvasGroup::set_alpha(float alpha) {
    alpha_ = Mathf::Clamp01(alpha);
}

float CanvasGroup::GroupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&alpha](const CanvasGroup& group) {
        // Nested groups of 0.5 and 0.5 give 0.25.
        alpha *= group.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& group) {
        // Plain assignment is enough for an and: the first false ends the walk, so no later group
        // can overwrite it.
        allowed = group.interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& group) {
        allowed = group.blocksRaycasts();
        return allowed;
    });
    return allowed;
}

void CanvasGroup::Configure(const ComponentSettings& settings) {
    set_alpha(settings.Float("alpha", alpha_));
    interactable_ = settings.Bool("interactable", interactable_);
    blocks_raycasts_ = settings.Bool("blocksRaycasts", blocks_raycasts_);
    ignore_parent_groups_ = settings.Bool("ignoreParentGroups", ignore_parent_groups_);
}

}  // namespace platform
