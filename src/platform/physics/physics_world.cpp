/*
 * Moves rigid bodies, finds which colliders touch, tells their objects when contacts begin or end,
 * and answers ray casts. A step moves the bodies, refreshes a proxy per collider, sweeps the
 * proxies for overlaps, compares the result with the last contact list and then sends notices.
 * Handlers may disable or destroy colliders while notices go out, so leaving just empties a list
 * slot, and notices hold Ref handles that are tested before use. contacts_ stays sorted by id
 * pair, lower id first; the merge in QueueChanges and the search in FindContact depend on that.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/core/engine_state.h"
#include "platform/core/game_object.h"
#include "platform/core/lifecycle.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace platform {
namespace {

// Room for a level's worth of colliders before the first step has to grow anything.
constexpr std::size_t kInitialCapacity = 256;

// Leaves an empty slot where the item was, so that leaving costs no search and no shift.
template <class T>
bool ClearSlot(std::vector<T*>& list, std::size_t slot, const T* item) {
    // The kept slot is trusted only if the item is really there; on false the caller searches the
    // list instead.
    if (slot < list.size() && list[slot] == item) {
        list[slot] = nullptr;
        return true;
    }
    return false;
}

// Orders id pairs by first id, then by second: (3, 9) comes before (4, 1), and (4, 1) before (4,
// 6). Sorting, merging and searching contacts must all use this same order.
bool ContactLess(std::uint64_t firstA, std::uint64_t secondA, std::uint64_t firstB,
                 std::uint64_t secondB) {
    return firstA != firstB ? firstA < firstB : secondA < secondB;
}

// True while the object, or an object above it, is being destroyed.
bool IsDying(const GameObject& object) {
    const EngineState* state = CurrentEngineState();
    return state != nullptr && Lifecycle::IsObjectDying(*state, object);
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    colliders_.reserve(kInitialCapacity);
    bodies_.reserve(kInitialCapacity);
    contacts_.reserve(kInitialCapacity);
    found_.reserve(kInitialCapacity);
    proxies_.reserve(kInitialCapacity);
    sweep_order_.reserve(kInitialCapacity);
    notices_.reserve(kInitialCapacity);
}

PhysicsWorld::~PhysicsWorld() {
    // After an earlier shutdown the lists are empty and this does nothing more. Otherwise it
    // clears the back pointers of colliders and bodies that outlive the world.
    OnShutdown();
}

void PhysicsWorld::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::Physics) {
        Step(Time::deltaTime());
    }
}

void PhysicsWorld::OnShutdown() {
    // The scenes go next; their colliders leave without notices.
    shut_down_ = true;
    for (Collider* collider : colliders_) {
        if (collider != nullptr) {
            // With no world set, the collider's later OnDisable, OnDestroy and destructor do not
            // call back into this one.
            collider->world_ = nullptr;
            collider->contact_count_ = 0;
        }
    }
    for (Rigidbody* body : bodies_) {
        if (body != nullptr) {
            body->world_ = nullptr;
        }
    }
    colliders_.clear();
    bodies_.clear();
    contacts_.clear();
    found_.clear();
    proxies_.clear();
    notices_.clear();
}

void PhysicsWorld::Step(float deltaSeconds) {
    if (shut_down_) {
        return;
    }
    CloseGaps();
    // Bodies move before the boxes are gathered, so contacts match this step's placement. Notices
    // go last, when contacts_ is already the new list and a handler that disables a collider can
    // end its contacts there.
    MoveBodies(deltaSeconds);
    GatherProxies();
    FindOverlaps();
    QueueChanges();
    SendNotices();
}

void PhysicsWorld::MoveBodies(float deltaSeconds) {
    // By index: a body may leave while another one moves (a transform hook).
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        // A body that left is a null slot here; one that joins during the loop lands at the end
        // and still moves in this step.
        if (Rigidbody* body = bodies_[i]) {
            body->Integrate(gravity_, deltaSeconds);
        }
    }
}

template <class T>
void PhysicsWorld::CloseUp(std::vector<T*>& list) {
    // Keeps the order of what remains, then renumbers it: [A, null, C] becomes [A, C] and C's slot
    // goes from 2 to 1. Without the new numbers ClearSlot would miss and each departure would cost
    // a search.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->world_slot_ = i;
    }
}

void PhysicsWorld::CloseGaps() const {
    // Leaving only sets the flag, so one pass here closes the gaps of any number of departures.
    if (has_gaps_) {
        CloseUp(colliders_);
        CloseUp(bodies_);
        has_gaps_ = false;
    }
}

void PhysicsWorld::GatherProxies() {
    // Proxies are rebuilt only after a collider has joined or left. Otherwise they keep their
    // bounds and sweep order from the last step, which is what makes the short sort worthwhile.
    const bool rebuilt = proxies_stale_;
    if (rebuilt) {
        proxies_.clear();
        sweep_order_.clear();
        for (Collider* collider : colliders_) {
            Proxy proxy{};
            proxy.collider = collider;
            proxy.id = collider->instance_id();
            sweep_order_.push_back(static_cast<int>(proxies_.size()));
            proxies_.push_back(proxy);
        }
        proxies_stale_ = false;
    }
    // Starts inside out, so that the first active center sets both corners. With nothing active,
    // each spread is minus infinity and the axis falls to 0.
    Vector3 lowestCenter(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity);
    Vector3 highestCenter(Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                          Mathf::NegativeInfinity);
    for (Proxy& proxy : proxies_) {
        const Collider& collider = *proxy.collider;
        proxy.active = collider.isActiveAndEnabled();
        if (!proxy.active) {
            continue;
        }
        // Only what moved, or what changed its parents or components, is worked out again.
        const Collider::ChainTicks ticks = collider.ReadChainTicks();
        // One walk up the parent chain serves both refreshes; placedBox() and attachedRigidbody()
        // would each walk it again.
        collider.RefreshBox(ticks);
        collider.RefreshBody(ticks);
        // Points at the collider's own kept box, not at a copy, so it is good only while the
        // collider lives.
        proxy.box = &collider.box_;
        if (rebuilt || proxy.boxVersion != collider.box_version_) {
            const Bounds bounds = collider.box_.bounds();
            proxy.lower = bounds.min();
            proxy.upper = bounds.max();
            proxy.boxVersion = collider.box_version_;
        }
        proxy.body = collider.body_;
        proxy.trigger = collider.isTrigger();
        const Vector3 center = (proxy.lower + proxy.upper) * 0.5f;
        lowestCenter = Vector3::Min(lowestCenter, center);
        highestCenter = Vector3::Max(highestCenter, center);
    }
    // A board is long and narrow: sweeping along its length leaves few boxes side by side.
    const Vector3 spread = highestCenter - lowestCenter;
    // Centers spread over (40, 2, 15) give axis 0. On a tie x goes before y, and y before z.
    sweep_axis_ = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    SortSweepOrder(rebuilt || sweep_axis_ != sorted_axis_);
}

void PhysicsWorld::SortSweepOrder(bool full) {
    const int axis = sweep_axis_;
    const auto lowerFirst = [this, axis](int a, int b) {
        return proxies_[static_cast<std::size_t>(a)].lower[axis] <
               proxies_[static_cast<std::size_t>(b)].lower[axis];
    };
    sorted_axis_ = axis;
    // After a rebuild or a change of axis the old order says nothing about the new one, so it is
    // sorted from scratch.
    if (full) {
        std::sort(sweep_order_.begin(), sweep_order_.end(), lowerFirst);
        return;
    }
    // From one step to the next only the few boxes that moved change places.
    for (std::size_t i = 1; i < sweep_order_.size(); ++i) {
        const int moving = sweep_order_[i];
        std::size_t place = i;
        // Moves back past larger lower bounds only, so equal ones keep their order. With bounds 1,
        // 5, 3 the last entry goes back one place, giving 1, 3, 5.
        while (place > 0 && lowerFirst(moving, sweep_order_[place - 1])) {
            sweep_order_[place] = sweep_order_[place - 1];
            --place;
        }
        sweep_order_[place] = moving;
    }
}

bool PhysicsWorld::ShouldTouch(const Proxy& a, const Proxy& b) const {
    if (!a.trigger && !b.trigger) {
        return false;
    }
    // Parts of one body do not touch each other.
    if (a.body != nullptr || b.body != nullptr) {
        // At least one body is set here. A null on the other side counts as different, so a static
        // trigger still meets a moving collider.
        return a.body != b.body;
    }
    const Transform& first = a.collider->transform();
    const Transform& second = b.collider->transform();
    // With no body on either side the hierarchy decides: an object and its ancestor do not touch,
    // while siblings may.
    return !first.IsChildOf(second) && !second.IsChildOf(first);
}

void PhysicsWorld::FindOverlaps() {
    found_.clear();
    // Sweep along one axis: only boxes whose ranges on it meet go on to the finer tests.
    // (A collider that is not active keeps its last range in the order; it is passed over.)
    const int axis = sweep_axis_;
    const std::size_t count = sweep_order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Proxy& a = proxies_[static_cast<std::size_t>(sweep_order_[i])];
        if (!a.active) {
            continue;
        }
        for (std::size_t j = i + 1; j < count; ++j) {
            const Proxy& b = proxies_[static_cast<std::size_t>(sweep_order_[j])];
            // The order is by lower bound, so once one box starts beyond the end of a, the later
            // ones do too. With a ending at 4 and the others starting at 1, 3, 5 and 7, the loop
            // stops at 5. A box starting exactly at 4 is still tested, since touching counts as
            // overlap.
            if (b.lower[axis] > a.upper[axis]) {
                break;
            }
            if (!b.active || (!a.trigger && !b.trigger)) {
                continue;
            }
            // A cheap test on all three axes, which spares most distant pairs the hierarchy check
            // and the separating-axis test.
            if (a.lower.x > b.upper.x || b.lower.x > a.upper.x || a.lower.y > b.upper.y ||
                b.lower.y > a.upper.y || a.lower.z > b.upper.z || b.lower.z > a.upper.z) {
                continue;
            }
            if (!ShouldTouch(a, b) || !OrientedBox::Overlap(*a.box, *b.box)) {
                continue;
            }
            // The lower id goes first whichever box the sweep met first, so a pair has one form
            // and can be matched with the last step's. Both heard flags start false; QueueChanges
            // carries over the old ones.
            const bool aFirst = a.id < b.id;
            const Proxy& first = aFirst ? a : b;
            const Proxy& second = aFirst ? b : a;
            found_.push_back({first.id, second.id, first.collider, second.collider, false, false});
        }
    }
    std::sort(found_.begin(), found_.end(), [](const Contact& a, const Contact& b) {
        return ContactLess(a.firstId, a.secondId, b.firstId, b.secondId);
    });
}

void PhysicsWorld::QueueChanges() {
    notices_.clear();
    const auto ended = [this](const Contact& before) {
        --before.first->contact_count_;
        --before.second->contact_count_;
        // A side that got no enter gets no exit either, and if neither heard one there is nothing
        // to send.
        if (before.firstHeard || before.secondHeard) {
            notices_.push_back({Ref<Collider>(before.first), Ref<Collider>(before.second),
                                before.firstId, before.secondId, false, before.firstHeard,
                                before.secondHeard});
        }
    };
    const auto began = [this](const Contact& now) {
        ++now.first->contact_count_;
        ++now.second->contact_count_;
        // The contact itself is not marked as heard yet; SendEnter does that for each side just
        // before telling it.
        notices_.push_back({Ref<Collider>(now.first), Ref<Collider>(now.second), now.firstId,
                            now.secondId, true, true, true});
    };
    // Both lists are sorted: walk them together. Contacts only in the old list ended, those
    // only in the new one began; the ones in both keep what their sides have heard.
    std::size_t oldIndex = 0;
    std::size_t newIndex = 0;
    // Example: old (1,2), (3,4) and new (1,2), (2,5). The first pair matches and keeps its flags,
    // (2,5) sorts before (3,4) and so began, and the leftover loop ends (3,4).
    while (oldIndex < contacts_.size() && newIndex < found_.size()) {
        const Contact& before = contacts_[oldIndex];
        Contact& now = found_[newIndex];
        if (before.firstId == now.firstId && before.secondId == now.secondId) {
            now.firstHeard = before.firstHeard;
            now.secondHeard = before.secondHeard;
            ++oldIndex;
            ++newIndex;
        } else if (ContactLess(before.firstId, before.secondId, now.firstId, now.secondId)) {
            ended(before);
            ++oldIndex;
        } else {
            began(now);
            ++newIndex;
        }
    }
    for (; oldIndex < contacts_.size(); ++oldIndex) {
        ended(contacts_[oldIndex]);
    }
    for (; newIndex < found_.size(); ++newIndex) {
        began(found_[newIndex]);
    }
    // Must come before the notices go out, because SendEnter and Unregister look in contacts_. The
    // old list stays in found_ until the next sweep clears it, and its memory is used again.
    contacts_.swap(found_);
}

void PhysicsWorld::SendNotices() {
    // Exits first, so that something moving from one volume into the next leaves before it
    // arrives. By index: a handler may disable or destroy colliders, which ends their
    // contacts at once.
    for (std::size_t i = 0; i < notices_.size(); ++i) {
        const Notice& notice = notices_[i];
        Collider* first = notice.first.get();
        Collider* second = notice.second.get();
        // If either collider is gone the exit is dropped, as each handler is passed the other
        // collider by reference.
        if (!notice.enter && first != nullptr && second != nullptr) {
            SendExit(*first, *second, notice.firstHears, notice.secondHears);
        }
    }
    for (std::size_t i = 0; i < notices_.size(); ++i) {
        if (notices_[i].enter) {
            SendEnter(notices_[i]);
        }
    }
    notices_.clear();
}

void PhysicsWorld::SendEnter(const Notice& notice) {
    // The contact is looked up before each side: a handler on the first side may already have
    // ended it, and then the second side hears neither enter nor exit.
    Collider* first = notice.first.get();
    Collider* second = notice.second.get();
    Contact* contact = FindContact(notice.firstId, notice.secondId);
    if (first == nullptr || second == nullptr || contact == nullptr || contact->firstHeard) {
        return;
    }
    // Marked before the call: if the handler disables a collider, Unregister then sees that this
    // side heard the enter and sends it the exit.
    contact->firstHeard = true;
    SendToSide(*first, *second, true);
    // The handler may have removed contacts, which shifts the vector, so the pointer from before
    // the call must not be used again.
    first = notice.first.get();
    second = notice.second.get();
    contact = FindContact(notice.firstId, notice.secondId);
    if (first == nullptr || second == nullptr || contact == nullptr || contact->secondHeard) {
        return;
    }
    contact->secondHeard = true;
    SendToSide(*second, *first, true);
}

PhysicsWorld::Contact* PhysicsWorld::FindContact(std::uint64_t firstId, std::uint64_t secondId) {
    // Expects the lower id first. The search finds the first contact not below the pair, which may
    // be a different one, hence the equality test after it.
    const auto it =
        std::lower_bound(contacts_.begin(), contacts_.end(), firstId,
                         [secondId](const Contact& contact, std::uint64_t first) {
                             return ContactLess(contact.firstId, contact.secondId, first, secondId);
                         });
    if (it != contacts_.end() && it->firstId == firstId && it->secondId == secondId) {
        return &*it;
    }
    return nullptr;
}

// Answers from the contact list, not from current placement: a collider moved since the last step
// counts as touching or not until the next step looks again.
bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const {
    const std::uint64_t first = std::min(a.instance_id(), b.instance_id());
    const std::uint64_t second = std::max(a.instance_id(), b.instance_id());
    // FindContact changes nothing; the cast is there because it is not const and hands out a
    // pointer through which a contact can be changed.
    return const_cast<PhysicsWorld*>(this)->FindContact(first, second) != nullptr;
}

int PhysicsWorld::Raycast(const Ray& ray, RaycastHit* hits, int capacity, float maxDistance,
                          std::uint32_t layerMask) const {
    if (hits == nullptr || capacity <= 0 || shut_down_) {
        return 0;
    }
    int count = 0;
    for (Collider* collider : colliders_) {
        // A cast may come between a collider's leaving and the next CloseGaps, so empty slots are
        // passed over.
        if (collider == nullptr || !collider->isActiveAndEnabled()) {
            continue;
        }
        const int layer = collider->gameObject().layer();
        // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so layers
        // outside 0 to 31 are ruled out first and match no mask.
        if (layer < 0 || layer >= 32 || (layerMask & (1u << layer)) == 0) {
            continue;
        }
        if (collider->isTrigger() && !queriesHitTriggers_) {
            continue;
        }
        float distance = 0.0f;
        Vector3 normal;
        // placedBox() is brought up to date here, so a ray sees a move made since the last step,
        // while contacts do not.
        if (!collider->placedBox().Raycast(ray, maxDistance, distance, normal)) {
            continue;
        }
        // At equal distance the collider that comes earlier in the list keeps its place.
        if (count == capacity && distance >= hits[count - 1].distance) {
            continue;
        }
        // Insert in distance order; when full the farthest drops off the end.
        int slot = count < capacity ? count++ : capacity - 1;
        // With room for two and hits at 3 and 7, a new one at 5 takes the place of the 7. A new
        // one at 1 would first push the 3 into the last slot.
        while (slot > 0 && hits[slot - 1].distance > distance) {
            hits[slot] = hits[slot - 1];
            --slot;
        }
        hits[slot] = {collider, ray.GetPoint(distance), normal, distance};
    }
    return count;
}

void PhysicsWorld::Register(Collider& collider) {
    if (shut_down_ || collider.world_ != nullptr) {
        return;
    }
    collider.world_ = this;
    collider.world_slot_ = colliders_.size();
    collider.contact_count_ = 0;
    colliders_.push_back(&collider);
    // A collider that joins from a handler can be hit by rays at once, but gets its first contacts
    // in the next step.
    proxies_stale_ = true;
}

const std::vector<Collider*>& PhysicsWorld::colliders() const {
    // The caller gets a list without null entries. It is the live list, so a collider that joins
    // or leaves changes it.
    CloseGaps();
    return colliders_;
}

void PhysicsWorld::LeaveList(Collider& collider) {
    // Cleared before any handler runs, so a second Unregister for the same collider, as when
    // OnDestroy follows OnDisable, returns at once.
    collider.world_ = nullptr;
    if (!ClearSlot(colliders_, collider.world_slot_, &collider)) {
        // Not where it was put: look for it.
        const auto it = std::find(colliders_.begin(), colliders_.end(), &collider);
        if (it != colliders_.end()) {
            *it = nullptr;
        }
    }
    has_gaps_ = true;
    // The proxies hold plain pointers to colliders and must be rebuilt before the next sweep.
    proxies_stale_ = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.world_ != this) {
        return;
    }
    LeaveList(collider);
    // The collider's own object hears its exits too, unless it is being destroyed.
    const bool ownSideHears = !IsDying(collider.gameObject());
    const std::uint64_t id = collider.instance_id();
    // One contact at a time, searched afresh: an exit handler may end other contacts.
    while (collider.contact_count_ > 0) {
        const auto it = std::find_if(contacts_.begin(), contacts_.end(), [id](const Contact& c) {
            return c.firstId == id || c.secondId == id;
        });
        // Ends the loop if the count and the list should disagree, rather than following the end
        // iterator.
        if (it == contacts_.end()) {
            break;
        }
        // Copied out and erased before any handler runs, since handlers may change contacts_ and
        // should find this contact already gone.
        const Contact ending = *it;
        contacts_.erase(it);
        --ending.first->contact_count_;
        --ending.second->contact_count_;
        const bool leavingIsFirst = ending.firstId == id;
        // Example: collider 5 leaves contact (3, 5) while its object is being destroyed. Side 3
        // hears the exit if it heard the enter; side 5 hears nothing.
        SendExit(*ending.first, *ending.second,
                 ending.firstHeard && (!leavingIsFirst || ownSideHears),
                 ending.secondHeard && (leavingIsFirst || ownSideHears));
    }
}

// Leaves without notices, for a collider that is already being destructed. No handler runs in
// between, so its contacts can all go in one pass, and the rest stay sorted.
void PhysicsWorld::Forget(Collider& collider) {
    if (collider.world_ != this) {
        return;
    }
    LeaveList(collider);
    if (collider.contact_count_ == 0) {
        return;
    }
    const std::uint64_t id = collider.instance_id();
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                   [id](const Contact& c) {
                                       if (c.firstId != id && c.secondId != id) {
                                           return false;
                                       }
                                       // Lowering the counts inside the test works because
                                       // remove_if applies it exactly once to each contact.
                                       --c.first->contact_count_;
                                       --c.second->contact_count_;
                                       return true;
                                   }),
                    contacts_.end());
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (shut_down_ || body.world_ != nullptr) {
        return;
    }
    body.world_ = this;
    body.world_slot_ = bodies_.size();
    bodies_.push_back(&body);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    // Contacts belong to colliders, not to bodies, so a body has no exits to send and both ways of
    // leaving are the same.
    Forget(body);
}

void PhysicsWorld::Forget(Rigidbody& body) {
    if (body.world_ != this) {
        return;
    }
    body.world_ = nullptr;
    if (!ClearSlot(bodies_, body.world_slot_, &body)) {
        const auto it = std::find(bodies_.begin(), bodies_.end(), &body);
        if (it != bodies_.end()) {
            *it = nullptr;
        }
    }
    has_gaps_ = true;
}

void PhysicsWorld::SendExit(Collider& first, Collider& second, bool firstHears, bool secondHears) {
    const Ref<Collider> firstAlive(&first);
    const Ref<Collider> secondAlive(&second);
    if (firstHears) {
        SendToSide(first, second, false);
    }
    // The first side's handler may have destroyed either collider, so both are tested before the
    // references are used again.
    if (secondHears && firstAlive && secondAlive) {
        SendToSide(second, first, false);
    }
}

void PhysicsWorld::SendToSide(Collider& side, Collider& other, bool enter) {
    const Ref<Collider> sideAlive(&side);
    const Ref<Collider> otherAlive(&other);
    GameObject& own = side.gameObject();
    // The rigid body's object hears its child colliders' contacts as well.
    Rigidbody* body = side.attachedRigidbody();
    // Taken before any handler runs, so both calls go by the body the side had when the notice was
    // sent.
    GameObject* bodyObject = body != nullptr ? &body->gameObject() : nullptr;
    const Ref<GameObject> bodyAlive(bodyObject);
    SendToObject(own, other, enter);
    // Skipped when the body sits on the collider's own object, which would otherwise hear the same
    // contact twice.
    if (bodyObject != nullptr && bodyObject != &own && bodyAlive && sideAlive && otherAlive) {
        SendToObject(*bodyObject, other, enter);
    }
}

void PhysicsWorld::SendToObject(GameObject& object, Collider& other, bool enter) {
    const Ref<GameObject> objectAlive(&object);
    const Ref<Collider> otherAlive(&other);
    // By index, re-reading the size: a handler may add or remove components.
    for (std::size_t i = 0; objectAlive && otherAlive && i < object.components().size(); ++i) {
        Component* component = object.components()[i].get();
        // Tested at each turn, so a component that an earlier handler in this loop disabled is
        // passed over too.
        if (component == nullptr || !component->enabled()) {
            continue;
        }
        if (enter) {
            component->OnTriggerEnter(other);
        } else {
            component->OnTriggerExit(other);
        }
    }
}

}  // namespace platform
