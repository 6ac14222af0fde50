#pragma once

#include <cstdint>

#include "game/behaviour/actor.h"
#include "platform/core/object.h"
#include "platform/math/color.h"

namespace platform {
class Material;
class MeshRenderer;
class Texture;
}  // namespace platform

namespace qt {

class PropsJumpUpNode;

// Kind of pick-up; only stars are counted when collected.
enum class PropsType : std::int32_t {
    None = 0,
    Star = 1,
};

// A pick-up lying on a tile's spawn point. It turns and presses with its tile (the touch
// dispatcher hands it the tile's accepted taps), is collected by the player's car
// (JumpUp) and knocked out by any other car (CrashInfo).
//
// Its look is the first mesh renderer on its object or below, drawn with a material of
// its own that offers "_Color", "_DissolveMap", "_DissolveThreshold", "_DissolveColor",
// "_DissolveEdgeColor" and the keyword "DISSOLVE_EFFECT".
class Props : public Actor {
  public:
    // Reads "propsType" (0 / "None" or 1 / "Star"), "dissolveMap" (a texture's resource
    // path), "dissolveColor" and "dissolveEdgeColor".
    void Configure(const platform::ComponentSettings& settings) override;

    // Replaces the alpha of the material's "_Color", keeping red, green and blue.
    void SetAlpha(float alpha);
    void EnableDissolveEffect(bool enable);
    // 1 shows the whole pick-up, 0 has dissolved it all (the threshold is 1 - intensity).
    void SetDissolveIntensity(float intensity);
    // Ends a collection that is asked for or under way at once, as if its flight had just
    // ended: the pick-up is counted and hidden. Nothing happens to a pick-up that is not
    // being collected. The level's end calls it, since a flight can outlast the level.
    void FinishCollection();

    PropsType propsType = PropsType::Star;
    // Noise that decides which parts of the pick-up dissolve first.
    platform::Ref<platform::Texture> dissolveMap;
    platform::Color dissolveColor{1.0f, 0.74f, 0.0f, 1.0f};
    platform::Color dissolveEdgeColor{1.0f, 0.0f, 0.0f, 1.0f};

  protected:
    // Builds: Parallel [PlayerTouchBlock, BlockPressNode, SequenceSelect [PropsRotationNode,
    // PropsJumpUpNode, PropsCrashNode, IdleNode]], and finds the mesh renderer.
    void OnInit() override;
    // Clears Busy, Press and JumpUp; RoadState is ElevatorFall below road level, else
    // ElevatorRise; the crash record is emptied; full alpha, no dissolve. Touch is left as
    // it is.
    void OnUpdatePose() override;

    platform::Ref<platform::MeshRenderer> m_MeshRenderer;

  private:
    // The collection node of the tree, owned by the tree; null before OnInit.
    PropsJumpUpNode* m_JumpUpNode = nullptr;

    // The pick-up's own copy of its renderer's material, or null without one.
    platform::Material* OwnMaterial();
};

}  // namespace qt
