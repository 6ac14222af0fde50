#include "game/world/game_level.h"

#include "game/actors/elevator.h"
#include "game/actors/lead_out.h"
#include "game/actors/level_gate.h"
#include "game/actors/level_sign.h"
#include "game/actors/level_tutorial.h"
#include "game/actors/props.h"
#include "game/actors/road.h"
#include "game/app/context.h"
#include "game/behaviour/actor.h"
#include "game/vehicles/vehicle.h"
#include "game/world/board/grid_system.h"
#include "game/world/player_begin.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace qt {

namespace {

// Builds the actor's tree, then puts it in its starting pose.
void InitActor(Actor& actor) {
    actor.Init();
    actor.UpdatePose();
}

}  // namespace

GameLevel::GameLevel(int levelIndex) : m_LevelIndex(levelIndex) {}

void GameLevel::Init() {
    platform::Scene* scene = platform::SceneManager::GetSceneByBuildIndex(m_LevelIndex);
    if (scene == nullptr || !scene->isLoaded() || !scene->IsValid()) {
        return;
    }
    GridSystem& grid = GameContext::GridSystem();
    m_BeginLine = grid.m_CurrentLine + 1;

    std::vector<platform::GameObject*> roots;
    scene->GetRootGameObjects(roots);
    for (platform::GameObject* root : roots) {
        AddActor(root->transform());
    }
    // An actor below another actor was carried along by its parent's move after
    // its own pose was taken; a restart must put it where it ended up.
    for (ActorEntry& registered : m_Actors) {
        if (Actor* actor = registered.actor.get()) {
            registered.info = {actor->transform().position(), actor->transform().rotation()};
        }
    }

    // Only road tiles make grid slots, so they go first: pick-ups look for theirs.
    for (const platform::Ref<Road>& road : m_Roads) {
        if (Road* tile = road.get()) {
            InitActor(*tile);
            grid.Add(tile);
        }
    }
    for (const platform::Ref<Elevator>& entry : m_Elevator) {
        if (Elevator* elevator = entry.get()) {
            InitActor(*elevator);
            grid.Add(elevator);
        }
    }
    for (const platform::Ref<Props>& entry : m_Props) {
        Props* props = entry.get();
        if (props == nullptr) {
            continue;
        }
        InitActor(*props);
        Grid* slot = grid.GetGrid(props->transform().position());
        if (slot == nullptr) {
            continue;
        }
        if (platform::Transform* spawnPoint = slot->m_SpawnPoint.get()) {
            props->transform().set_position(spawnPoint->position());
        }
        for (ActorEntry& registered : m_Actors) {
            if (registered.actor.get() == props) {
                registered.info.m_Position = props->transform().position();
            }
        }
        slot->m_Props = props;
    }
    for (const platform::Ref<Vehicle>& vehicle : m_Vehicles) {
        if (Vehicle* car = vehicle.get()) {
            InitActor(*car);
        }
    }
    if (LevelGate* gate = m_LevelGate.get()) {
        InitActor(*gate);
    }
    if (LevelSign* sign = m_LevelSign.get()) {
        InitActor(*sign);
        sign->InitSign(m_LevelIndex);
    }
    if (LevelTutorial* tutorial = m_LevelTutorial.get()) {
        // The tasks exist before the tree is built: its pose reset queues them.
        tutorial->InitTaskList(m_BeginLine);
        InitActor(*tutorial);
    }
    m_EndLine = grid.m_CurrentLine;
    // Beyond the end line: the car drives onto it, but the level ends where it did.
    for (const platform::Ref<LeadOut>& entry : m_LeadOut) {
        if (LeadOut* leadOut = entry.get()) {
            InitActor(*leadOut);
            grid.Add(leadOut);
        }
    }
}

void GameLevel::OnUpdate() {
    // By index: an actor's tree must not add actors, but a copy of the handle
    // keeps the loop safe if one is destroyed on the way.
    for (std::size_t i = 0; i < m_Actors.size(); ++i) {
        if (Actor* actor = m_Actors[i].actor.get()) {
            actor->OnUpdate();
        }
    }
}

void GameLevel::Restart() {
    for (ActorEntry& registered : m_Actors) {
        Actor* actor = registered.actor.get();
        if (actor == nullptr) {
            continue;
        }
        actor->gameObject().SetActive(true);
        platform::Transform& pose = actor->transform();
        pose.set_position(registered.info.m_Position);
        pose.set_rotation(registered.info.m_Rotation);
        actor->UpdatePose();
    }
}

void GameLevel::FinishCollections() {
    for (const platform::Ref<Props>& entry : m_Props) {
        if (Props* props = entry.get()) {
            props->FinishCollection();
        }
    }
}

const ActorInfo* GameLevel::FindActorInfo(const Actor* actor) const {
    if (actor == nullptr) {
        return nullptr;
    }
    for (const ActorEntry& registered : m_Actors) {
        if (registered.actor.get() == actor) {
            return &registered.info;
        }
    }
    return nullptr;
}

void GameLevel::AddActor(platform::Transform& transform) {
    platform::GameObject& object = transform.gameObject();
    if (!object.activeSelf()) {
        return;
    }
    const int childCount = transform.childCount();
    for (int i = 0; i < childCount; ++i) {
        AddActor(*transform.GetChild(i));
    }
    Actor* actor = object.GetComponent<Actor>();
    if (actor == nullptr) {
        return;
    }
    // One line is one world unit: the level starts on its first grid line.
    platform::Vector3 position = transform.position();
    position.z += static_cast<float>(m_BeginLine);
    transform.set_position(position);
    m_Actors.push_back({platform::Ref<Actor>(actor), {position, transform.rotation()}});

    if (auto* elevator = dynamic_cast<Elevator*>(actor)) {
        m_Elevator.emplace_back(elevator);
    } else if (auto* leadOut = dynamic_cast<LeadOut*>(actor)) {
        m_LeadOut.emplace_back(leadOut);
    } else if (auto* road = dynamic_cast<Road*>(actor)) {
        m_Roads.emplace_back(road);
    } else if (auto* props = dynamic_cast<Props*>(actor)) {
        m_Props.emplace_back(props);
    } else if (dynamic_cast<PlayerBegin*>(actor) != nullptr) {
        m_PlayerBegin = &transform;
    } else if (auto* vehicle = dynamic_cast<Vehicle*>(actor)) {
        m_Vehicles.emplace_back(vehicle);
    } else if (auto* gate = dynamic_cast<LevelGate*>(actor)) {
        m_LevelGate = gate;
    } else if (auto* sign = dynamic_cast<LevelSign*>(actor)) {
        m_LevelSign = sign;
    } else if (auto* tutorial = dynamic_cast<LevelTutorial*>(actor)) {
        m_LevelTutorial = tutorial;
    }
}

}  // namespace qt
