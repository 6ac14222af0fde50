#include "game/progress/player_info.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>

#include "game/input/common.h"
#include "platform/core/log.h"
#include "platform/prefs/settings_store.h"

namespace qt {
namespace {

constexpr const char* kBoltKey = "bolt";
constexpr const char* kBoltTimeKey = "bolt_time";
// Levels 9 and 17 open their sections and need stars to enter.
constexpr int kSecondSectionLevel = 8;
constexpr int kSecondSectionStars = 22;
constexpr int kThirdSectionLevel = 16;
constexpr int kThirdSectionStars = 45;

std::string LockKey(std::size_t level) {
    return "l" + std::to_string(level) + "_lock";
}
// The stored spelling of the stars key.
std::string StarKey(std::size_t level) {
    return "l" + std::to_string(level) + "_start";
}

int ClampBolts(std::int64_t bolts) {
    return static_cast<int>(std::clamp<std::int64_t>(bolts, 0, GameDefine::BoltMax));
}

// The stored refill time: the whole text must be a signed 64-bit decimal integer.
std::optional<std::int64_t> ParseSeconds(std::string_view text) {
    std::int64_t seconds = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seconds);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return seconds;
}

platform::SettingsStore* Store(const char* doing) {
    platform::SettingsStore* store = platform::SettingsStore::Current();
    if (store == nullptr) {
        platform::Log::Warning(std::string("No settings store: progress not ") + doing);
    }
    return store;
}

}  // namespace

void PlayerInfo::Init() {
    m_LevelInfo.fill(LevelInfo{});
    m_BoltTimer.Init();
}

void PlayerInfo::Load() {
    if (platform::SettingsStore* store = Store("loaded")) {
        for (std::size_t i = 0; i < m_LevelInfo.size(); ++i) {
            LevelInfo& info = m_LevelInfo[i];
            const std::string lockKey = LockKey(i);
            if (store->HasKey(lockKey)) {
                // A value of the wrong kind reads as the record's own, leaving it unchanged.
                info.m_Locked = store->GetInt(lockKey, info.m_Locked ? 1 : 0) != 0;
            }
            const std::string starKey = StarKey(i);
            if (store->HasKey(starKey)) {
                info.m_StarNum = store->GetInt(starKey, info.m_StarNum);
            }
        }
        if (store->HasKey(kBoltKey)) {
            m_Bolt = ClampBolts(store->GetInt(kBoltKey, m_Bolt));
        }
        if (store->HasKey(kBoltTimeKey)) {
            const std::string text = store->GetString(kBoltTimeKey);
            if (const std::optional<std::int64_t> stored = ParseSeconds(text)) {
                CreditBoltsSince(*stored);
            } else {
                platform::Log::Warning("Stored bolt_time is not a whole number: \"" + text +
                                       "\"; no bolts credited");
            }
        }
    }
    m_LevelInfo[0].m_Locked = false;
    m_LevelInfo[kSecondSectionLevel].m_ConditionStarNum = kSecondSectionStars;
    m_LevelInfo[kThirdSectionLevel].m_ConditionStarNum = kThirdSectionStars;
    UpdateStarCount();
}

void PlayerInfo::CreditBoltsSince(std::int64_t stored) {
    const std::int64_t now = Common::GetSystemTime();
    const std::int64_t elapsed = ElapsedSeconds(stored, now);
    // Whole intervals, the fraction dropped toward zero: a clock set back before the stored
    // moment takes bolts away.
    const std::int64_t intervals = elapsed / GameDefine::BoltInterval;
    m_Bolt = ClampBolts(m_Bolt + intervals);
    // The next bolt counts from the end of the last whole interval credited, so that a
    // resume does not credit that interval a second time through the timer and a restart
    // keeps the part of an interval already waited. A stored moment in the future (clock
    // set back) restarts the count from now.
    m_BoltTimer.m_LastTime = elapsed >= 0 ? stored + intervals * GameDefine::BoltInterval : now;
}

void PlayerInfo::Save() {
    platform::SettingsStore* store = Store("saved");
    if (store == nullptr) {
        return;
    }
    store->SetInt(kBoltKey, m_Bolt);
    store->SetString(kBoltTimeKey, std::to_string(m_BoltTimer.m_LastTime));
    for (std::size_t i = 0; i < m_LevelInfo.size(); ++i) {
        store->SetInt(LockKey(i), m_LevelInfo[i].m_Locked ? 1 : 0);
        store->SetInt(StarKey(i), m_LevelInfo[i].m_StarNum);
    }
    if (!store->Save()) {
        platform::Log::Warning("Progress could not be written; it stays in memory");
    }
}

void PlayerInfo::Update() {
    m_BoltTimer.Update();
}

void PlayerInfo::UpdateStarCount() {
    std::int64_t total = 0;
    for (const LevelInfo& info : m_LevelInfo) {
        total += info.m_StarNum;
    }
    m_StarCount = static_cast<int>(std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(),
                                                            std::numeric_limits<int>::max()));
}

void PlayerInfo::AddBolt(int n) {
    m_Bolt = ClampBolts(static_cast<std::int64_t>(m_Bolt) + n);
}

bool PlayerInfo::NextLevelOpens(int level, int runStars) const {
    if (level < 1 || level >= static_cast<int>(m_LevelInfo.size())) {
        return false;
    }
    const LevelInfo& next = m_LevelInfo[static_cast<std::size_t>(level)];
    return runStars >= 1 && m_StarCount >= next.m_ConditionStarNum;
}

std::string PlayerInfo::GetBlotCountdown() const {
    const std::int64_t elapsed = ElapsedSeconds(m_BoltTimer.m_LastTime, Common::GetSystemTime());
    std::int64_t remain = 0;
    if (__builtin_sub_overflow(static_cast<std::int64_t>(GameDefine::BoltInterval), elapsed,
                               &remain)) {
        remain = std::numeric_limits<std::int64_t>::max();
    }
    remain = std::max<std::int64_t>(remain, 0);
    const std::int64_t minutes = (remain % 3600) / 60;
    const std::int64_t seconds = remain % 60;
    // Seconds in two digits: "4:5" would read as four minutes fifty.
    char text[32];
    const int length =
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(minutes),
                      static_cast<long long>(seconds));
    return std::string(text, static_cast<std::size_t>(length));
}

void PlayerInfo::Reset() {
    m_StarCount = 0;
    m_Bolt = GameDefine::BoltMax;
    for (LevelInfo& info : m_LevelInfo) {
        info.m_StarNum = 0;
        info.m_Locked = true;
    }
    m_LevelInfo[0].m_Locked = false;
}

void PlayerInfo::Clear() {
    if (platform::SettingsStore* store = Store("cleared")) {
        store->DeleteAll();
    }
}

}  // namespace qt
