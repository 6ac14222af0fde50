#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/actors/play_field.h"
#include "game/world/game_level.h"
#include "game/world/link_helper.h"
#include "game/world/touch_area.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/physics/raycast_hit.h"

namespace platform {
struct PointerEventData;
}

namespace qt {

class Player;

// The running world while level scenes are active: the loaded levels, the one
// being played, and the player's car, which it creates at the first active
// level and keeps through all the following ones. Each frame of play it turns a
// tap into a touch on the tapped tile or car, runs the active level's actors and
// the player's car, speeds the car up while the road to the next level is
// joined, and ends the level once the car has passed its last line.
class GameScene final : public PlayField {
  public:
    // How many hits of the touch ray are looked at.
    static constexpr int kRaycastHitCapacity = 8;

    GameScene();
    ~GameScene() override;
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // The frame of play: touch, the level's actors, the player's car, level end.
    void Update();
    // Makes the level numbered GameContext::Level() the active one, arms the next
    // level's start marker and creates the player's car if there is none.
    void UpdateLevelInfo();
    // Every actor of the active level back to its assembled pose, the player's
    // car back to the level's start, the attempt's stars and crash cleared.
    void Restart();
    // Drops the first loaded level with that number and unloads its scene.
    void RemoveAndUnloadLevel(int index);
    // Unloads every level's scene, empties the list, clears the grid and
    // destroys the player's car.
    void Destory();
    // The touch area's pointer messages; the game takes its taps elsewhere.
    void OnTouchEvent(TouchArea::Message message, platform::PointerEventData& eventData);
    // The player's car has its rear strictly beyond the active level's last
    // line + 1 and is not braking.
    bool IsLevelEnd() const;
    // The first loaded level with that number, or null.
    GameLevel* GetLevel(int levelIndex) const;

    // What the things on the board ask of the running level.
    Player* PlayerCar() const override;
    bool HasActiveLevel() const override { return m_ActiveLevel != nullptr; }
    int ActiveBeginLine() const override;
    std::span<const platform::Ref<Elevator>> ActiveElevators() const override;
    std::span<const platform::Ref<Vehicle>> ActiveVehicles() const override;
    const ActorInfo* AssembledPose(const Actor* actor) const override;

    platform::Ref<Player> m_Player;
    GameLevel* m_ActiveLevel = nullptr;
    // In the order their loading finished.
    std::vector<std::unique_ptr<GameLevel>> m_Levels;
    // The active level's start marker.
    platform::Ref<platform::Transform> m_LevelBegin;
    // The next level's start marker: where the active level is left.
    platform::Ref<platform::Transform> m_LevelEnd;
    // Whether the joined road ahead of the player's car reached m_LevelEnd last frame.
    bool m_LinkedNextStation = false;
    // The player's car has stood on the active level's lines since it became
    // active or restarted: only a level the car drove through can be finished.
    bool m_PlayerWasInLevel = false;

  protected:
    // A click of the frame becomes a touch on the car or tile under it.
    void UpdateTouchEvent();

    std::array<platform::RaycastHit, kRaycastHitCapacity> m_RaycastHitCache{};
    // Asks whether the road ahead is joined to the next level.
    LinkHelper m_LinkHelper;
};

}  // namespace qt
