#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/math/bounds.h"
#include "platform/math/ray.h"
#include "platform/physics/oriented_box.h"
#include "platform/physics/raycast_hit.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

// The engine's physics: the colliders and bodies that are enabled on active objects, the
// trigger contacts among them, and ray casts. In the physics phase of every frame it moves
// the bodies, then finds which pairs overlap and sends trigger enter and exit.
//
// A pair is a contact when at least one of the two is a trigger and their boxes overlap;
// colliders of one body (the same rigid body, or one object and its children when neither
// has a body) never touch each other. Enter and exit go to every enabled component on both
// colliders' objects, and on the objects of their rigid bodies when those differ.
//
// Storage is kept between steps, so a warm step allocates nothing.
class PhysicsWorld final : public EngineSystem {
  public:
    static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    PhysicsWorld();
    ~PhysicsWorld() override;

    void OnFramePhase(FramePhase phase) override;
    void OnShutdown() override;

    // One step: bodies move, then trigger contacts are brought up to date.
    void Step(float deltaSeconds);

    // See Physics::Raycast.
    int Raycast(const Ray& ray, RaycastHit* hits, int capacity, float maxDistance,
                std::uint32_t layerMask) const;

    // The registered colliders, in the order they joined.
    const std::vector<Collider*>& colliders() const;
    std::size_t contactCount() const { return contacts_.size(); }
    bool AreTouching(const Collider& a, const Collider& b) const;

    // The acceleration of falling bodies, and whether ray casts see triggers (see Physics).
    Vector3 gravity() const { return gravity_; }
    void set_gravity(Vector3 gravity) { gravity_ = gravity; }
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void set_queriesHitTriggers(bool hitTriggers) { queriesHitTriggers_ = hitTriggers; }

  private:
    friend class Collider;
    friend class Rigidbody;

    struct Contact {
        std::uint64_t firstId;
        std::uint64_t secondId;
        Collider* first;
        Collider* second;
        // Whether each side has been sent enter; a side hears exit only after its enter.
        bool firstHeard;
        bool secondHeard;
    };
    // A collider as it is placed in this step; one for every registered collider, in the
    // same order, kept from step to step while no collider joins or leaves.
    struct Proxy {
        Collider* collider;
        std::uint64_t id;
        const OrientedBox* box;    // the collider's kept world box
        std::uint64_t boxVersion;  // the version of that box that lower and upper come from
        Vector3 lower;
        Vector3 upper;
        const Rigidbody* body;
        bool trigger;
        bool active;  // enabled on an active object in this step
    };
    struct Notice {
        Ref<Collider> first;
        Ref<Collider> second;
        std::uint64_t firstId;
        std::uint64_t secondId;
        bool enter;
        bool firstHears;
        bool secondHears;
    };

    // Joining and leaving; Unregister ends the collider's contacts with trigger exits,
    // Forget drops it silently (teardown).
    void Register(Collider& collider);
    // Takes the collider out of the list, leaving its slot empty.
    void LeaveList(Collider& collider);
    void Unregister(Collider& collider);
    void Forget(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Forget(Rigidbody& body);

    void MoveBodies(float deltaSeconds);
    // Drops the empty slots that colliders and bodies leave when they go.
    void CloseGaps() const;
    // Removes the empty slots, keeping the order, and tells each item its new place.
    template <class T>
    static void CloseUp(std::vector<T*>& list);
    void GatherProxies();
    // Brings the sweep order up to date; a full sort only when the proxies were rebuilt or
    // the sweep axis changed, otherwise an insertion sort of the nearly sorted order.
    void SortSweepOrder(bool full);
    void FindOverlaps();
    void QueueChanges();
    void SendNotices();

    bool ShouldTouch(const Proxy& a, const Proxy& b) const;
    Contact* FindContact(std::uint64_t firstId, std::uint64_t secondId);
    void SendEnter(const Notice& notice);
    // Sends exit to the sides that are to hear it, the first side first.
    static void SendExit(Collider& first, Collider& second, bool firstHears, bool secondHears);
    static void SendToSide(Collider& side, Collider& other, bool enter);
    static void SendToObject(GameObject& object, Collider& other, bool enter);

    // Null where a collider or body left; closed up at the next step.
    mutable std::vector<Collider*> colliders_;
    mutable std::vector<Rigidbody*> bodies_;
    mutable bool has_gaps_ = false;
    // A collider joined or left since the proxies were made.
    bool proxies_stale_ = true;
    // Sorted by (firstId, secondId), firstId < secondId.
    std::vector<Contact> contacts_;
    std::vector<Contact> found_;
    std::vector<Proxy> proxies_;
    std::vector<int> sweep_order_;
    // The axis the sweep runs along this step: the one the colliders are most spread along.
    int sweep_axis_ = 2;
    int sorted_axis_ = -1;  // the axis sweep_order_ was last sorted along
    std::vector<Notice> notices_;
    bool shut_down_ = false;
    Vector3 gravity_ = kDefaultGravity;
    bool queriesHitTriggers_ = true;
};

}  // namespace platform
