/*
 * Builds the node tree of a tile that falls after use, and provides the colour and physics
 * switches its nodes work. The nodes pass requests through blackboard keys: the idle node sets
 * BoardFall, and the fall node reads it and turns the physics on. A pose reset withdraws that
 * request and holds the bodies again.
 */
#include "game/actors/board.h"

#include <memory>
#include <string>

#include "game/actors/block_press_node.h"
#include "game/actors/block_rotation_node.h"
#include "game/actors/board_fall_node.h"
#include "game/actors/board_road_idle_node.h"
#include "game/actors/player_touch_block.h"
#include "game/actors/vehicle_list.h"
#include "game/behaviour/bb_value.h"
#include "game/behaviour/parallel_node.h"
#include "game/behaviour/sequence_select_node.h"
#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace qt {

void Board::Configure(const platform::ComponentSettings& settings) {
    Road::Configure(settings);
    if (settings.Has("meshRenderer")) {
        meshRenderer = settings.ComponentOf<platform::MeshRenderer>("meshRenderer");
        if (!meshRenderer) {
            platform::Log::Warning(settings.source() + ": meshRenderer \"" +
                                   settings.String("meshRenderer") +
                                   "\" names no object with a mesh renderer; the board falls "
                                   "without changing colour");
        }
    }
    activeColor = settings.ColorValue("activeColor", activeColor);
}

void Board::OnInit() {
    auto& parallel = m_RootNode.AddChild(std::make_unique<ParallelNode>());
    parallel.AddChild(std::make_unique<PlayerTouchBlock>());
    parallel.AddChild(std::make_unique<BlockPressNode>());
    // Order is priority here: a requested fall comes before a turn, and the idle node, which adds
    // no precondition of its own, comes last as the fallback.
    auto& selector = parallel.AddChild(std::make_unique<SequenceSelectNode>());
    selector.AddChild(std::make_unique<BoardFallNode>());
    selector.AddChild(std::make_unique<BlockRotationNode>());
    selector.AddChild(std::make_unique<BoardRoadIdleNode>());
    // The board's own copy of its material: one board changing colour leaves the others be.
    if (platform::MeshRenderer* renderer = meshRenderer.get()) {
        if (platform::Material* material = renderer->material()) {
            m_Color = material->color();
        }
    }
}

void Board::OnUpdatePose() {
    Road::OnUpdatePose();
    GetBBValue<BBValue_Bool>(BBKey::BoardFall).value = false;
    // A car left over in this list could make the reset board look driven on, and it would then
    // give way without being crossed.
    GetBBValue<BBValue_Object>(BBKey::RoadOnVehicles).GetOrCreate<VehicleList>().clear();
    SetActive(false);
    EnablePhysics(false);
}

// m_Color stays white until OnInit has read the material, so the intact colour is right only after
// that. Without a renderer or material nothing happens.
void Board::SetActive(bool active) {
    platform::MeshRenderer* renderer = meshRenderer.get();
    if (renderer == nullptr) {
        return;
    }
    if (platform::Material* material = renderer->material()) {
        material->set_color(active ? activeColor : m_Color);
    }
}

// The two flags are kept opposite: a falling body is non-kinematic with gravity, a held one
// kinematic without it.
void Board::EnablePhysics(bool enable) {
    gameObject().GetComponentsInChildren(m_BodyScratch);
    for (platform::Rigidbody* body : m_BodyScratch) {
        body->set_isKinematic(!enable);
        body->set_useGravity(enable);
    }
    m_BodyScratch.clear();
}

}  // namespace qt
