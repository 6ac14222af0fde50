#pragma once

#include <vector>

#include "game/world/board/actor_info.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace qt {

class Actor;
class Elevator;
class LeadOut;
class LevelGate;
class LevelSign;
class LevelTutorial;
class Props;
class Road;
class Vehicle;

// One loaded level scene, assembled into actors on the grid: its scene's actors
// moved forward onto fresh grid lines, sorted by kind, initialised and their
// poses recorded so that a restart can put every one of them back.
class GameLevel {
  public:
    // An actor of the level with its pose after assembly.
    struct ActorEntry {
        platform::Ref<Actor> actor;
        ActorInfo info;
    };

    explicit GameLevel(int levelIndex = 0);

    // Assembles the loaded scene numbered m_LevelIndex; a scene that is not
    // loaded or not valid is skipped and the level stays without actors, its
    // lines both 0.
    void Init();
    // Runs every registered actor's tree once, in registration order, also for
    // actors whose objects were deactivated (a collected pick-up).
    void OnUpdate();
    // Puts every actor back where it stood after assembly and resets its pose.
    void Restart();
    // Ends every pick-up's collection still under way, so that each one is counted.
    void FinishCollections();

    // Whether the level can be played: every level file gives its level a start
    // marker, and a missing or broken file leaves an empty board without one.
    bool IsPlayable() const { return static_cast<bool>(m_PlayerBegin); }

    // The recorded pose of an actor of this level, or null.
    const ActorInfo* FindActorInfo(const Actor* actor) const;

    // Every actor, in registration order (children before their parents, roots
    // in scene order).
    std::vector<ActorEntry> m_Actors;
    // Road tiles, boards and switches.
    std::vector<platform::Ref<Road>> m_Roads;
    // Elevator tiles (they are roads too, but only here).
    std::vector<platform::Ref<Elevator>> m_Elevator;
    // The last level's lead-out road, beyond its end line (roads too, but only here).
    std::vector<platform::Ref<LeadOut>> m_LeadOut;
    std::vector<platform::Ref<Props>> m_Props;
    // The level's own cars; the player's car belongs to the running scene.
    std::vector<platform::Ref<Vehicle>> m_Vehicles;
    // The start marker's transform: where the player's car starts.
    platform::Ref<platform::Transform> m_PlayerBegin;
    // The gate at the level's entrance and the number sign, or empty.
    platform::Ref<LevelGate> m_LevelGate;
    platform::Ref<LevelSign> m_LevelSign;
    // The level's tutorial, or empty.
    platform::Ref<LevelTutorial> m_LevelTutorial;
    // The level number, also the build index of its scene.
    int m_LevelIndex = 0;
    int m_BeginLine = 0;
    int m_EndLine = 0;

  protected:
    // Registers the actors at and below `transform`, children first.
    void AddActor(platform::Transform& transform);
};

}  // namespace qt
