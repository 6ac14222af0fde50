#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"

namespace qt {

// The decorative field below and beside the road: three blocks of copies of one template
// object on a regular grid, each copy nudged at random and lifted by Perlin noise, all
// bobbing on a sine wave. While levels are played the blocks lie one after another along
// +z, and a move to the next level carries the rearmost block to the front once the level
// in play begins beyond it, so the field never ends and always lies under the level. All copies are
// made once at start-up and only moved later.
//
// In this component "Y" names the world's z direction: one block covers x -2..7 and
// z 0..15 of its group, and the first block stands at z -5.
class EnvSpawner final : public platform::Component {
  public:
    // One copy of the template in a block.
    struct InstanceInfo {
        platform::Ref<platform::Transform> m_Instance;
        // Its place in its block's group, as first laid out.
        platform::Vector3 m_Position;
        // Its random displacement since the last shuffle; zero before the first.
        platform::Vector3 m_Offset;
    };

    static constexpr int BlockCount = 3;

    // The shared instance, set whenever the component is enabled; callers test it.
    static EnvSpawner* Instance;

    // Settings: "envObj" (object path), "spaceX", "spaceY", "minHeight", "perlinNoiseAmp",
    // "waveAmp" (floats).
    void Configure(const platform::ComponentSettings& settings) override;
    void OnEnable() override;
    void OnDestroy() override;
    // Makes the three blocks, hidden.
    void Start() override;
    // Bobs every copy of every block, shown or not.
    void Update() override;

    // Shuffles the three blocks and lays them out from z -5 for a newly entered level run.
    void OnLevelStart();
    // After a move to the next level, whose first line is at z `levelBeginZ`: carries the
    // rearmost block to the front, shuffled again, as long as it lies wholly behind that
    // line (once for each block the level has left behind, none while the field still
    // reaches back under the level).
    void OnNextLevel(float levelBeginZ);
    // Hides the three blocks.
    void OnLevelEnd();

    // The template whose copies make the field. It stays as it is (usually inactive);
    // each copy is activated.
    platform::Ref<platform::Transform> envObj;
    // Gaps between copies, added to the template's width (x) and depth (z).
    float spaceX = 0.0f;
    float spaceY = 0.0f;
    // World height at which the copies are laid out.
    float minHeight = 0.0f;
    float perlinNoiseAmp = 0.0f;
    float waveAmp = 0.0f;

    std::array<platform::Ref<platform::Transform>, BlockCount> m_InstancesParent;
    std::array<std::vector<InstanceInfo>, BlockCount> m_Instances;
    // Distance along z between two consecutive blocks.
    float m_Length = 0.0f;
    // Where the frontmost block stands.
    float m_OffsetZ = 0.0f;
    // The block moved last, -1 before the first move.
    int m_NextChangeIndex = -1;

  protected:
    // Fills one block's group with copies of the template on the field's grid.
    void Spawn(platform::Transform* parent, std::vector<InstanceInfo>& instances);
    // Gives every copy of a block a new random displacement and noise lift.
    void UpdatePose(std::vector<InstanceInfo>& instances);

  private:
    static constexpr int SpawnStartX = -2;
    static constexpr int SpawnEndX = 7;
    static constexpr int SpawnStartY = 0;
    static constexpr int SpawnEndY = 15;
    static constexpr int StartY = -5;

    // Activates the block's group and puts it at z.
    void PlaceBlock(int block, float z);
};

}  // namespace qt
