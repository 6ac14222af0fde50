/*
 * Compares the clock with m_LastTime on each Update and pays the owner through AddBolt, moving the
 * mark to now.
 */
#include "game/progress/bolt_timer.h"

#include "game/app/game_define.h"
#include "game/input/common.h"
#include "game/progress/player_info.h"

namespace qt {

void BoltTimer::Init() {
    m_LastTime = Common::GetSystemTime();
}

void BoltTimer::Update() {
    const std::int64_t now = Common::GetSystemTime();
    const std::int64_t elapsed = ElapsedSeconds(m_LastTime, now);
    if (elapsed < 0) {
        m_LastTime = now;
        return;
    }
    // Exactly BoltInterval seconds is not yet enough, and one call adds one bolt however long the
    // gap.
    if (elapsed > GameDefine::BoltInterval) {
        m_LastTime = now;
        m_Owner.AddBolt(1);
    }
}

}  // namespace qt
