/*
 * Assembles a car's behaviour tree, finds its parts and places it on its road, and gives the
 * tree's nodes the operations they drive it with. State passes through the blackboard: the path
 * records say which road and which way, MovedLength how far along it, and IsPlayFinished compares
 * the two. Placement works from the car's head, half of m_Length ahead of the transform, so
 * ReadParts must have run before SetPosition or GetPostion gives a true result. The brake and
 * hazard lights share one property block.
 */
#include "game/vehicles/vehicle.h"

#include "game/actors/road.h"
#include "game/app/context.h"
#include "game/behaviour/bb_value.h"
#include "game/behaviour/idle_node.h"
#include "game/behaviour/parallel_node.h"
#include "game/behaviour/road_state.h"
#include "game/behaviour/sequence_select_node.h"
#include "game/vehicles/break_node.h"
#include "game/vehicles/collision_detector_node.h"
#include "game/vehicles/jump_up_vehicle.h"
#include "game/vehicles/path_find_node.h"
#include "game/vehicles/path_info.h"
#include "game/vehicles/play_path_node.h"
#include "game/vehicles/player_touch_vehicle.h"
#include "game/vehicles/stop_node.h"
#include "game/vehicles/tween_path.h"
#include "game/vehicles/vehicle_effect_node.h"
#include "game/vehicles/vehicle_sound_node.h"
#include "game/world/board/grid_system.h"
#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/color.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material_property_block.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/shader.h"
#include "platform/tween/tweens.h"

namespace qt {

namespace {

// Looked up once: the light operations run every frame.
int EmissionIntensityId() {
    static const int id = platform::Shader::PropertyToID("_EmissionIntensity1");
    return id;
}

int ColorId() {
    static const int id = platform::Shader::PropertyToID("_Color");
    return id;
}

// Null while no game context exists; callers test for it, so a car can be placed without a grid.
GridSystem* CurrentGrid() {
    return GameContext::HasInstance() ? &GameContext::GridSystem() : nullptr;
}

}  // namespace

// Defined here because the header only forward-declares MaterialPropertyBlock, and the unique_ptr
// member needs the complete type to destroy it.
Vehicle::Vehicle() = default;
Vehicle::~Vehicle() = default;

// A setting that is absent leaves its field as it was, so a later call can change just some of
// them. A "body" that is given but resolves to no object clears the handle.
void Vehicle::Configure(const platform::ComponentSettings& settings) {
    moveVelocity = settings.Float("moveVelocity", moveVelocity);
    if (settings.Has("body")) {
        platform::GameObject* object = settings.Object("body");
        body = object != nullptr ? &object->transform() : nullptr;
    }
    if (settings.Has("exhausts")) {
        // Lists are replaced, not extended. Entries without an object or without the wanted
        // component are dropped, so the list may end up shorter than the setting.
        exhausts.clear();
        for (platform::GameObject* object : settings.Objects("exhausts")) {
            if (auto* system =
                    object ? object->GetComponent<platform::ParticleSystem>() : nullptr) {
                exhausts.emplace_back(system);
            }
        }
    }
    if (settings.Has("flashLightRenderers")) {
        flashLightRenderers.clear();
        for (platform::GameObject* object : settings.Objects("flashLightRenderers")) {
            if (auto* renderer =
                    object ? object->GetComponent<platform::MeshRenderer>() : nullptr) {
                flashLightRenderers.emplace_back(renderer);
            }
        }
    }
}

void Vehicle::OnInit() {
    BuildTree(false);
    ReadParts();
}

// A player's parallel node gets six children, with CollisionDetectorNode first and
// VehicleSoundNode just before the selector; another car's gets four.
void Vehicle::BuildTree(bool isPlayer) {
    // A second Init rebuilds the tree instead of growing a second one beside it.
    m_RootNode.RemoveChilds();
    auto& parallel = m_RootNode.AddChild(std::make_unique<ParallelNode>());
    if (isPlayer) {
        parallel.AddChild(std::make_unique<CollisionDetectorNode>());
    }
    parallel.AddChild(std::make_unique<PathFindNode>());
    parallel.AddChild(std::make_unique<PlayerTouchVehicle>());
    parallel.AddChild(std::make_unique<VehicleEffectNode>());
    if (isPlayer) {
        parallel.AddChild(std::make_unique<VehicleSoundNode>());
    }
    auto& selector = parallel.AddChild(std::make_unique<SequenceSelectNode>());
    selector.AddChild(std::make_unique<JumpUpVehicle>());
    selector.AddChild(std::make_unique<StopNode>());
    selector.AddChild(std::make_unique<BreakNode>());
    selector.AddChild(std::make_unique<PlayPathNode>());
    selector.AddChild(std::make_unique<IdleNode>());
}

void Vehicle::ReadParts() {
    // The car's own solid box gives its length; its trigger boxes are only for contacts.
    platform::BoxCollider* box = nullptr;
    for (const auto& component : gameObject().components()) {
        auto* candidate = dynamic_cast<platform::BoxCollider*>(component.get());
        if (candidate == nullptr) {
            continue;
        }
        // The first box is taken whatever its kind, and a later one replaces it only when that
        // swaps a trigger for a solid box. Of two solid boxes the first stays, and a car with
        // nothing but triggers is measured by its first trigger.
        if (box == nullptr || (box->isTrigger() && !candidate->isTrigger())) {
            box = candidate;
        }
    }
    // The collider's own z size, with no transform scale applied. Without a box the length is 0,
    // and head, middle and rear then fall on one point.
    m_Length = box != nullptr ? box->size().z : 0.0f;
    platform::Transform* bodyTransform = body.get();
    m_BodyMeshRenderer = bodyTransform != nullptr
                             ? bodyTransform->gameObject().GetComponent<platform::MeshRenderer>()
                             : nullptr;
}

// Puts the car at the start state for its present pose. Edge, cell and path are all read from the
// pose as given, before the spawn point or SetPosition moves the car.
void Vehicle::OnUpdatePose() {
    platform::Transform& own = transform();
    const int exit = TweenPath::GetEdgeFromDirection(own.forward());
    const int index = GridCells::GetIndex(own.position());
    TweenPath* path = GetCurrentPath();
    // The far end of the path in the direction the car faces: it starts already there.
    const float moved = (path == nullptr || exit == path->m_EntryEdge) ? 0.0f : path->m_Length;

    GetBBValue<BBValue_Bool>(BBKey::Touch).value = false;
    GetBBValue<BBValue_Bool>(BBKey::Break).value = false;
    GetBBValue<BBValue_Bool>(BBKey::Turnaround).value = false;
    GetBBValue<BBValue_Bool>(BBKey::Stop).value = false;
    GetBBValue<BBValue_Float>(BBKey::MoveVelocity).value = 0.0f;
    // On a path from edge 4 to edge 2 with length 1, a car facing +x has exit 2 and starts at 1;
    // facing -x it has exit 4 and starts at 0.
    GetBBValue<BBValue_Float>(BBKey::MovedLength).value = moved;
    GetBBValue<BBValue_Float>(BBKey::MaxVelocity).value = moveVelocity;
    GetBBValue<BBValue_Object>(BBKey::CollisionInfo).Reset();
    // Judged by the height before the move to the spawn point: y = -0.5 gives ElevatorFall, y = 0
    // gives ElevatorRise. The small margin keeps rounding just below 0 from counting as lowered.
    GetBBValue<BBValue_Int>(BBKey::RoadState).value = static_cast<std::int32_t>(
        own.position().y < -0.01f ? RoadState::ElevatorFall : RoadState::ElevatorRise);

    SetPathInfo(BBKey::CurrentPathInfo, exit, index, path);
    // Index -1 and a null path stand for no next tile yet; the exit edge starts the same as the
    // current one.
    SetPathInfo(BBKey::NextPathInfo, exit, -1, nullptr);

    if (GridSystem* grid = CurrentGrid()) {
        if (qt::Grid* slot = grid->GetGrid(index)) {
            if (platform::Transform* spawnPoint = slot->m_SpawnPoint.get()) {
                // Must come before the head is worked out, since both the cell centre and the
                // height below are taken from the moved position.
                own.set_position(spawnPoint->position());
            }
        }
    }

    const platform::Vector3 position = own.position();
    platform::Vector3 head = GridCells::GetGridCentre(position);
    // Keeping the car's own height makes the line to the head level, so SetPosition does not pitch
    // the car.
    head.y = position.y;
    // The head goes to the middle of the exit side. From a cell centre of x = 3.5 with exit 2 it
    // lands at x = 4.0, and a car 0.6 long then has its transform at 3.7.
    SetPosition(head + TweenPath::GetEdgeDirection(exit) * 0.5f);

    SetBreakLight(false);
    SetFlashLight(false);
}

PathInfo* Vehicle::GetPathInfo(BBKey key) {
    return GetBBValue<BBValue_Object>(key).Get<PathInfo>();
}

// The record is rewritten in place, so a pointer got earlier from GetPathInfo sees the new values.
void Vehicle::SetPathInfo(BBKey key, int exitEdge, int gridIndex, TweenPath* tweenPath) {
    PathInfo& info = GetBBValue<BBValue_Object>(key).GetOrCreate<PathInfo>();
    info.m_ExitEdge = exitEdge;
    info.m_GridIndex = gridIndex;
    info.m_TweenPath = tweenPath;
}

int Vehicle::GetCurrentExitEdge() {
    const PathInfo* current = GetPathInfo(BBKey::CurrentPathInfo);
    return current != nullptr ? current->m_ExitEdge : 0;
}

bool Vehicle::IsPlayFinished() {
    const PathInfo* current = GetPathInfo(BBKey::CurrentPathInfo);
    if (current == nullptr || !current->IsValid()) {
        return true;
    }
    // Driven in reverse, a path ends at 0 instead of its length: with length 1.5 the forward end
    // is 1.5 and the inverse end 0.
    const float end = current->IsInverse() ? 0.0f : current->m_TweenPath->m_Length;
    // Tests for equality within rounding, not for having passed the end. MovedLength must
    // therefore be brought exactly to the end, as an overshoot would read as unfinished.
    return platform::Mathf::Approximately(GetBBValue<BBValue_Float>(BBKey::MovedLength).value, end);
}

// The opposite end from the head that SetPosition places: a car 0.6 long at x = 3.7 facing +x
// gives 3.4, while its head is at 4.0.
platform::Vector3 Vehicle::GetPostion() const {
    const platform::Transform& own = transform();
    return own.position() - own.forward() * (m_Length * 0.5f);
}

void Vehicle::SetPosition(platform::Vector3 targetHeadPos) {
    platform::Transform& own = transform();
    const platform::Vector3 toHead = targetHeadPos - own.position();
    // A head already at the middle gives no direction: the car keeps its heading.
    if (toHead.sqrMagnitude() > 1e-12f) {
        own.set_rotation(platform::Quaternion::LookRotation(toHead));
    }
    // The heading is read after the turn above, so the middle is laid back along the new direction
    // and the head lands exactly on the target. Over successive calls the body trails its head
    // round a bend.
    own.set_position(targetHeadPos - own.forward() * (m_Length * 0.5f));
}

void Vehicle::SetBreakLight(bool on) {
    platform::MeshRenderer* renderer = m_BodyMeshRenderer.get();
    if (renderer == nullptr) {
        return;
    }
    if (!m_PropertyBlock) {
        m_PropertyBlock = std::make_unique<platform::MaterialPropertyBlock>();
    }
    // The block also serves the hazard lights, so it is filled from this renderer first; writing
    // it back then keeps the renderer's other overrides instead of bringing in another's.
    renderer->GetPropertyBlock(*m_PropertyBlock);
    m_PropertyBlock->SetFloat(EmissionIntensityId(), on ? 2.0f : 0.0f);
    renderer->SetPropertyBlock(*m_PropertyBlock);
}

void Vehicle::SetFlashLight(bool on) {
    if (flashLightRenderers.empty()) {
        return;
    }
    if (!m_PropertyBlock) {
        m_PropertyBlock = std::make_unique<platform::MaterialPropertyBlock>();
    }
    // On and off differ in alpha alone; the amber stays the same.
    const platform::Color color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, on ? 1.0f : 0.0f);
    for (const auto& handle : flashLightRenderers) {
        platform::MeshRenderer* renderer = handle.get();
        if (renderer == nullptr) {
            continue;
        }
        // Refilled for each lamp, so that one lamp's values are not carried to the next.
        renderer->GetPropertyBlock(*m_PropertyBlock);
        m_PropertyBlock->SetColor(ColorId(), color);
        renderer->SetPropertyBlock(*m_PropertyBlock);
    }
}

void Vehicle::ShowCrash() {
    if (platform::Transform* puff = transform().Find("CrashPuff")) {
        if (auto* dust = puff->gameObject().GetComponent<platform::ParticleSystem>()) {
            constexpr int kPuffParticles = 16;
            dust->Emit(kPuffParticles);
        }
    }
    // Independent of the dust, so a car without a puff is still jolted. Only the body is shaken,
    // which leaves the car's own transform, and the positions worked out from it, alone.
    if (platform::Transform* shaken = body.get()) {
        // A jolt already under way ends where it began, so jolts never drift the body.
        platform::Tweens::Complete(*shaken);
        platform::Tweens::PunchRotation(*shaken, {-12.0f, 0.0f, 6.0f}, 0.35f, 8, 0.5f);
    }
}

// Looks under the transform, the car's middle, so a head already over the next tile does not
// change the result. Null when the grid, slot, road or path component is absent.
TweenPath* Vehicle::GetCurrentPath() {
    GridSystem* grid = CurrentGrid();
    if (grid == nullptr) {
        return nullptr;
    }
    Road* road = grid->GetRoad(transform().position());
    return road != nullptr ? road->gameObject().GetComponent<TweenPath>() : nullptr;
}

}  // namespace qt
