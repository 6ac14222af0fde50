/*
 * Builds three hidden blocks of template copies once, then reuses them as a moving field. Start
 * needs the settings from Configure, and OnLevelStart needs the groups and block length made by
 * Start. Each copy keeps its laid-out place and its current offset relative to its group, so a
 * whole block can be moved through the group alone while Update bobs the copies inside it.
 * OnLevelStart sets the block order that OnNextLevel then relies on to pick the rearmost one.
 */
#include "game/world/env_spawner.h"

#include <cmath>

#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/math/bounds.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/math/random.h"
#include "platform/render/mesh_renderer.h"

namespace qt {

EnvSpawner* EnvSpawner::Instance = nullptr;

void EnvSpawner::Configure(const platform::ComponentSettings& settings) {
    if (platform::GameObject* object = settings.Object("envObj")) {
        envObj = &object->transform();
    }
    // Each float passes its present value as the fallback for a missing setting.
    spaceX = settings.Float("spaceX", spaceX);
    spaceY = settings.Float("spaceY", spaceY);
    minHeight = settings.Float("minHeight", minHeight);
    perlinNoiseAmp = settings.Float("perlinNoiseAmp", perlinNoiseAmp);
    waveAmp = settings.Float("waveAmp", waveAmp);
}

void EnvSpawner::OnEnable() {
    Instance = this;
}

void EnvSpawner::OnDestroy() {
    // A spawner destroyed after another was enabled must not clear the newer one's registration.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void EnvSpawner::Start() {
    for (int block = 0; block < BlockCount; ++block) {
        platform::GameObject* group = platform::GameObject::Create("EnvObjs", gameObject().scene());
        group->transform().set_position(platform::Vector3::zero());
        group->transform().SetParent(&transform(), true);
        std::vector<InstanceInfo>& instances = m_Instances[static_cast<std::size_t>(block)];
        instances.clear();
        Spawn(&group->transform(), instances);
        m_InstancesParent[static_cast<std::size_t>(block)] = &group->transform();
        group->SetActive(false);
    }
    // Blocks follow each other half a gap closer than their 15 units of depth: a spaceY of 2 gives
    // a distance of 14.
    m_Length = static_cast<float>(SpawnEndY) - 0.5f * spaceY;
}

void EnvSpawner::Update() {
    const float t = platform::Time::time();
    for (std::vector<InstanceInfo>& instances : m_Instances) {
        for (InstanceInfo& info : instances) {
            platform::Transform* copy = info.m_Instance.get();
            if (copy == nullptr) {
                continue;
            }
            // Starts from the stored place and offset, not from the current position, so the wave
            // never adds up from one update to the next.
            const platform::Vector3 p = info.m_Position + info.m_Offset;
            // Copies further along z are later in the wave: the field ripples along the road.
            copy->set_localPosition({p.x, p.y + std::sin(t + p.z) * waveAmp, p.z});
        }
    }
}

void EnvSpawner::OnLevelStart() {
    for (std::vector<InstanceInfo>& instances : m_Instances) {
        UpdatePose(instances);
    }
    for (int block = 0; block < BlockCount; ++block) {
        // With a block length of 15 the blocks stand at z -5, 10 and 25.
        PlaceBlock(block, static_cast<float>(block) * m_Length + static_cast<float>(StartY));
    }
    // Has to match the place just given to the last block, because OnNextLevel works out the rear
    // of the field from it.
    m_OffsetZ = 2.0f * m_Length + static_cast<float>(StartY);
    // Block 0 is rearmost again, and the first move steps from -1 to 0.
    m_NextChangeIndex = -1;
}

void EnvSpawner::OnNextLevel(float levelBeginZ) {
    // Levels differ in length, so the field follows where the level in play begins rather
    // than counting levels: a block wholly behind that line goes to the front, and the
    // level with the one after it stays over the other two.
    if (m_Length <= 0.0f) {
        // Without a positive length m_OffsetZ would not advance and the loop below might never
        // end.
        return;
    }
    // The rearmost block stands BlockCount - 1 lengths behind the frontmost one and reaches
    // one length on from there.
    const auto rearBlockEnd = [this] {
        // With a length of 15 and the front block at 25, the rear block starts at -5 and ends at
        // 25 - 15 = 10.
        return m_OffsetZ - static_cast<float>(BlockCount - 2) * m_Length;
    };
    // Continuing that example, a level beginning at 12 moves one block to 40. The new rear block
    // ends at 25, so the loop stops.
    while (rearBlockEnd() <= levelBeginZ) {
        // Blocks are moved in turn, 0, 1, 2, 0, so the one after the block moved last is always
        // the rearmost.
        m_NextChangeIndex = (m_NextChangeIndex + 1) % BlockCount;
        UpdatePose(m_Instances[static_cast<std::size_t>(m_NextChangeIndex)]);
        m_OffsetZ += m_Length;
        if (platform::Transform* group =
                m_InstancesParent[static_cast<std::size_t>(m_NextChangeIndex)].get()) {
            // Only z changes. The index and m_OffsetZ advance even if the group is gone, which
            // keeps the other blocks in step.
            platform::Vector3 position = group->position();
            position.z = m_OffsetZ;
            group->set_position(position);
        }
    }
}

void EnvSpawner::OnLevelEnd() {
    for (const platform::Ref<platform::Transform>& group : m_InstancesParent) {
        if (group) {
            // Groups are only deactivated, and the next OnLevelStart shows and places them again.
            group->gameObject().SetActive(false);
        }
    }
}

void EnvSpawner::Spawn(platform::Transform* parent, std::vector<InstanceInfo>& instances) {
    platform::Transform* original = envObj.get();
    if (parent == nullptr || original == nullptr) {
        return;
    }
    // The template is usually kept inactive, so that only its copies show.
    const auto* renderer =
        original->gameObject().GetComponentInChildren<platform::MeshRenderer>(true);
    if (renderer == nullptr) {
        return;
    }
    const platform::Vector3 size = renderer->bounds().size();
    const float stepX = size.x + spaceX;
    const float stepZ = size.z + spaceY;
    // The cast drops a partial step, so no column is cut off at the edge. With a width of 1 and
    // spaceX 0.5 the step is 1.5, and 9 / 1.5 gives 6 columns.
    const int columns = static_cast<int>(static_cast<float>(SpawnEndX - SpawnStartX) / stepX);
    const int rows = static_cast<int>(static_cast<float>(SpawnEndY - SpawnStartY) / stepZ);
    if (rows < 1) {
        return;
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            platform::GameObject* copy = platform::Instantiate(original->gameObject(), parent);
            if (copy == nullptr) {
                continue;
            }
            platform::Transform& placed = copy->transform();
            // Half a step is added to put each copy in the middle of its grid cell. With a step of
            // 1.5 the first column lies at x -2 + 0.75 = -1.25.
            placed.set_position(
                {static_cast<float>(SpawnStartX) + stepX * static_cast<float>(column) +
                     stepX / 2.0f,
                 minHeight,
                 static_cast<float>(SpawnStartY) + stepZ * static_cast<float>(row) + stepZ / 2.0f});
            placed.set_rotation(platform::Quaternion::identity());
            copy->SetActive(true);
            // The local position is stored because the group moves later, while a copy's place
            // within it must stay the same.
            instances.push_back({&placed, placed.localPosition(), platform::Vector3::zero()});
        }
    }
}

void EnvSpawner::UpdatePose(std::vector<InstanceInfo>& instances) {
    for (InstanceInfo& info : instances) {
        platform::Transform* copy = info.m_Instance.get();
        if (copy == nullptr) {
            continue;
        }
        const float u = platform::Random::value();
        const float v = platform::Random::value();
        // Sideways and depth shifts stay below the gaps for draws from 0 to 1: u = 0.5 with spaceX
        // 2 shifts x by 0.75, and v = 0.5 with spaceY 2 shifts z by 0.5. The noise is sampled at
        // the unshifted place, so a copy gets the same lift at every shuffle.
        const platform::Vector3 offset(
            u * spaceX * 0.75f,
            platform::Mathf::PerlinNoise(info.m_Position.x, info.m_Position.z) * perlinNoiseAmp,
            v * spaceY * 0.5f);
        copy->set_localPosition(info.m_Position + offset);
        // Update rebuilds the position from this value, so without storing it the new displacement
        // would be lost at the next update.
        info.m_Offset = offset;
    }
}

void EnvSpawner::PlaceBlock(int block, float z) {
    platform::Transform* group = m_InstancesParent[static_cast<std::size_t>(block)].get();
    if (group == nullptr) {
        return;
    }
    // OnNextLevel does not activate groups, so a block has to be shown here first.
    group->gameObject().SetActive(true);
    group->set_position({0.0f, 0.0f, z});
}

}  // namespace qt
