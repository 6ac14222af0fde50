#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/app/game_define.h"
#include "game/progress/bolt_timer.h"
#include "game/progress/level_info.h"

namespace qt {

// What the player has achieved and may spend: one record a level, the total stars and
// the bolts that entering or restarting a level costs. Kept in the settings store under
// "bolt", "bolt_time", "l{i}_lock" and "l{i}_start" (i from 0 for level 1).
class PlayerInfo {
  public:
    PlayerInfo() = default;
    PlayerInfo(const PlayerInfo&) = delete;
    PlayerInfo& operator=(const PlayerInfo&) = delete;

    // Fresh records (locked, no stars, no condition) and a refill timer started now.
    void Init();
    // Reads the stored values and credits the bolts earned while away.
    void Load();
    // Writes every key and flushes the settings store.
    void Save();
    // The bolt refill timer; called every frame.
    void Update();
    void UpdateStarCount();
    // Adds (or with a negative n spends) bolts, kept within 0..BoltMax.
    void AddBolt(int n);
    // Whether finishing `level` with `runStars` stars in the run opens the way to
    // the next level: at least one star, and stars enough in all for the next
    // level's condition. False for the last level, which has no next.
    bool NextLevelOpens(int level, int runStars) const;
    // Minutes and seconds until the timer's next bolt, without leading zeros ("4:50").
    std::string GetBlotCountdown() const;
    // Back to a fresh start in memory only; condition stars and timer are kept.
    void Reset();
    // Deletes every key of the settings store.
    void Clear();

    // The sum of every level's best stars.
    int m_StarCount = 0;
    int m_Bolt = GameDefine::BoltMax;
    BoltTimer m_BoltTimer{*this};
    // Element i belongs to level i + 1.
    std::array<LevelInfo, GameDefine::LevelNum> m_LevelInfo{};

  private:
    // Credits one bolt per whole interval since the stored refill time.
    void CreditBoltsSince(std::int64_t stored);
};

}  // namespace qt
