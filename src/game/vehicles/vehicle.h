#pragma once

#include <memory>
#include <vector>

#include "game/behaviour/actor.h"
#include "game/behaviour/bb_key.h"
#include "platform/core/object.h"
#include "platform/math/vector3.h"

namespace platform {
class ComponentSettings;
class MaterialPropertyBlock;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace platform

namespace qt {

class PathInfo;
class TweenPath;

// The actor of every car on a board. It drives from tile to tile along the tiles' road
// paths, stands at the end of its road until a joining tile is turned into place, hops
// and toggles standing when tapped, and brakes while it touches something.
//
// Blackboard: Touch, Break, Turnaround, Stop, JumpUpVehicle (bool), MoveVelocity,
// MovedLength, MaxVelocity (float), RoadState (int), CollisionInfo (a
// platform::Ref<platform::Collider>), CurrentPathInfo and NextPathInfo (each a
// std::shared_ptr<PathInfo> made on first use and kept for the vehicle's life).
class Vehicle : public Actor {
  public:
    Vehicle();
    ~Vehicle() override;

    // Settings: "moveVelocity" (float), "body" (object path), "exhausts" and
    // "flashLightRenderers" (lists of object paths).
    void Configure(const platform::ComponentSettings& settings) override;

    // The path record held under `key`, or null.
    PathInfo* GetPathInfo(BBKey key);
    // Makes the record under `key` when it holds none, then writes its three fields.
    void SetPathInfo(BBKey key, int exitEdge, int gridIndex, TweenPath* tweenPath);
    // The current path's exit edge, 0 without one.
    int GetCurrentExitEdge();
    // True when there is no current path or it is driven to its end.
    bool IsPlayFinished();
    float GetLength() const { return m_Length; }
    // The point half a car length behind the transform: how far the car has come.
    platform::Vector3 GetPostion() const;
    // Turns the car from its middle toward `targetHeadPos` and puts its head there.
    void SetPosition(platform::Vector3 targetHeadPos) override;
    void SetBreakLight(bool on);
    void SetFlashLight(bool on);
    // Shows a crash where it happens: a puff of dust from the child "CrashPuff" (when the
    // template has one) and the body jolted, rocking to rest in a third of a second.
    void ShowCrash();

    // Normal top speed, in tiles per second.
    float moveVelocity = 1.0f;
    // The child carrying the body's mesh renderer (brake lights); may be empty.
    platform::Ref<platform::Transform> body;
    // Exhaust smoke emitters; may be empty.
    std::vector<platform::Ref<platform::ParticleSystem>> exhausts;
    // Hazard lights that blink while the car stands; may be empty.
    std::vector<platform::Ref<platform::MeshRenderer>> flashLightRenderers;

  protected:
    void OnInit() override;
    void OnUpdatePose() override;
    // Builds the parallel node and the selector shared by every car; the player adds
    // its own parallel children around the common ones.
    void BuildTree(bool isPlayer);
    // Reads the length from the box collider and finds the body's renderer.
    void ReadParts();
    // The road path of the grid slot under the car, or null.
    TweenPath* GetCurrentPath();

    float m_Length = 0.0f;
    // Shared by the light operations; made on first use.
    std::unique_ptr<platform::MaterialPropertyBlock> m_PropertyBlock;
    platform::Ref<platform::MeshRenderer> m_BodyMeshRenderer;
};

}  // namespace qt
