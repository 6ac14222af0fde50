#pragma once

#include <cstddef>
#include <cstdint>

namespace qt {

// The keys of an actor's blackboard. Each key always holds records of one value class
// (see ValueClassOf), so a wrong-class read is caught where it happens.
enum class BBKey : std::int32_t {
    Touch = 0,             // bool: a tap on this actor waits to be handled
    Busy = 1,              // bool: tile pressed, moving or out of use; no route onto it
    Rotate = 2,            // bool: a quarter turn is requested
    Press = 3,             // bool: a press (sink and rise) is requested
    JumpUp = 4,            // bool: pick-up touched by the player's car
    CrashInfo = 5,         // object: the pick-up's CrashInfo record
    LevelGateActive = 6,   // bool: the gate is armed and waits to open
    RoadOnVehicles = 7,    // object: the vehicles inside the tile's counting volume
    BoardFall = 8,         // bool: the board's fall is requested
    RoadState = 9,         // int: the height state, a RoadState
    CurrentPathInfo = 10,  // object: the path the vehicle is on
    NextPathInfo = 11,     // object: the path the vehicle takes next
    MovedLength = 12,      // float: distance travelled along the current path
    MoveVelocity = 13,     // float: current speed
    CollisionInfo = 14,    // object: the collider last entered and not yet handled
    Break = 15,            // bool: the vehicle hit something and must brake
    JumpUpVehicle = 16,    // bool: a tap asked the vehicle to jump
    Turnaround = 17,       // bool: only ever reset with the vehicle's pose
    Stop = 18,             // bool: the vehicle stands while true
    MaxVelocity = 19,      // float: speed limit of the driving node
};

inline constexpr int kBBKeyCount = 20;

// The four classes of blackboard records.
enum class BBValueClass { Int, Bool, Float, Object };

constexpr BBValueClass ValueClassOf(BBKey key) {
    switch (key) {
        case BBKey::RoadState:
            return BBValueClass::Int;
        case BBKey::MovedLength:
        case BBKey::MoveVelocity:
        case BBKey::MaxVelocity:
            return BBValueClass::Float;
        case BBKey::CrashInfo:
        case BBKey::RoadOnVehicles:
        case BBKey::CurrentPathInfo:
        case BBKey::NextPathInfo:
        case BBKey::CollisionInfo:
            return BBValueClass::Object;
        default:
            return BBValueClass::Bool;
    }
}

// Keys are equal when their integers are, and a key hashes to its own integer.
struct BBKeyEqualityComparer {
    static constexpr bool Equals(BBKey keyA, BBKey keyB) {
        return static_cast<std::int32_t>(keyA) == static_cast<std::int32_t>(keyB);
    }
    static constexpr std::int32_t GetHashCode(BBKey key) { return static_cast<std::int32_t>(key); }

    constexpr bool operator()(BBKey keyA, BBKey keyB) const { return Equals(keyA, keyB); }
};

struct BBKeyHash {
    constexpr std::size_t operator()(BBKey key) const {
        return static_cast<std::size_t>(BBKeyEqualityComparer::GetHashCode(key));
    }
};

}  // namespace qt
