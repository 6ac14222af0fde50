#pragma once

#include <vector>

#include "game/actors/road.h"
#include "platform/core/object.h"
#include "platform/math/color.h"

namespace platform {
class ComponentSettings;
class MeshRenderer;
class Rigidbody;
}  // namespace platform

namespace qt {

// A road tile that carries one car across and then gives way: it turns like any tile until
// a vehicle has driven onto it and off again, then shows `activeColor`, refuses taps, counts
// as busy and, a moment later, drops away under gravity and is hidden. A restart puts it back.
//
// The rigid body that moves the board must sit on the board's own object: the fall ends by
// that object's height.
class Board : public Road {
  public:
    static constexpr std::string_view kKindName = "Board";
    std::string_view KindName() const override { return kKindName; }

    // Settings: "meshRenderer" (path of the object whose mesh renderer shows the state),
    // "activeColor".
    void Configure(const platform::ComponentSettings& settings) override;

    // Shows `activeColor` (about to fall) or the board's own colour on `meshRenderer`.
    void SetActive(bool active);
    // Lets the rigid bodies of the board and its active descendants fall under gravity, or
    // holds them kinematic where they are.
    void EnablePhysics(bool enable);

    // The renderer whose material colour shows the board's state; may be empty.
    platform::Ref<platform::MeshRenderer> meshRenderer;
    // The colour shown once the board is about to fall.
    platform::Color activeColor = platform::Color(0.85f, 0.33f, 0.31f);

  protected:
    // Builds: Parallel [PlayerTouchBlock, BlockPressNode, SequenceSelect [BoardFallNode,
    // BlockRotationNode, BoardRoadIdleNode]], and reads the board's own colour.
    void OnInit() override;
    // Everything a tile resets, plus: no fall requested, no car counted, own colour, held
    // kinematic.
    void OnUpdatePose() override;

    // The material's own "_Color" when the board was initialised: an intact board's colour.
    platform::Color m_Color = platform::Color::white();

  private:
    // Reused by EnablePhysics so that switching the bodies allocates nothing after the first
    // time; emptied after each use, so no pointer outlives the call.
    std::vector<platform::Rigidbody*> m_BodyScratch;
};

}  // namespace qt
