#include "game/progress/player_info.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "game/progress/player_state.h"
#include "platform/prefs/file_storage.h"
#include "platform/prefs/local_clock.h"
#include "platform/prefs/settings_store.h"
#include "testing/log_capture.h"
#include "testing/temp_folder.h"

namespace qt {
namespace {

// 2026-12-22 00:00:00 on the local clock.
constexpr std::int64_t kNow = 63'900'000'000;

// Progress over a real settings store in a temporary folder, with a clock the test moves.
class PlayerInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::LocalClock::SetCurrent(&clock);
        OpenStore();
    }
    void TearDown() override {
        platform::SettingsStore::SetCurrent(nullptr);
        platform::LocalClock::SetCurrent(nullptr);
    }

    // What a fresh start of the game reads from the folder.
    void OpenStore() {
        store = std::make_unique<platform::SettingsStore>(storage);
        store->Load();
        platform::SettingsStore::SetCurrent(store.get());
    }
    // The application root's start: Init now, then Load.
    std::unique_ptr<PlayerInfo> StartGame() {
        auto info = std::make_unique<PlayerInfo>();
        info->Init();
        info->Load();
        return info;
    }
    // Stored progress as a previous run would have left it.
    void Store(int bolts, std::int64_t boltTime) {
        store->SetInt("bolt", bolts);
        store->SetString("bolt_time", std::to_string(boltTime));
    }

    testing_support::TempFolder folder;
    platform::FileStorage storage{folder.path()};
    std::unique_ptr<platform::SettingsStore> store;
    platform::ManualClock clock{kNow};
};

TEST_F(PlayerInfoTest, FreshInstallStartsWithFiveBoltsAndOnlyLevelOneOpen) {
    auto info = StartGame();
    EXPECT_EQ(info->m_Bolt, 5);
    EXPECT_EQ(info->m_StarCount, 0);
    ASSERT_EQ(info->m_LevelInfo.size(), 24u);
    for (std::size_t i = 0; i < info->m_LevelInfo.size(); ++i) {
        const LevelInfo& level = info->m_LevelInfo[i];
        EXPECT_EQ(level.m_Locked, i != 0) << "level " << i + 1;
        EXPECT_EQ(level.m_StarNum, 0);
        const int needed = i == 8 ? 22 : (i == 16 ? 45 : 0);
        EXPECT_EQ(level.m_ConditionStarNum, needed) << "level " << i + 1;
    }
    EXPECT_EQ(info->m_BoltTimer.m_LastTime, kNow);
}

TEST_F(PlayerInfoTest, SaveWritesEveryKeyUnderLevelIndicesFromZero) {
    auto info = StartGame();
    info->m_LevelInfo[1].m_Locked = false;
    info->m_LevelInfo[0].m_StarNum = 3;
    info->m_LevelInfo[23].m_StarNum = 2;
    info->m_Bolt = 2;
    info->Save();

    OpenStore();  // read back from the file
    EXPECT_EQ(store->GetInt("bolt", -1), 2);
    EXPECT_EQ(store->GetString("bolt_time"), std::to_string(kNow));
    EXPECT_EQ(store->GetInt("l0_lock", -1), 0);
    EXPECT_EQ(store->GetInt("l1_lock", -1), 0);
    EXPECT_EQ(store->GetInt("l2_lock", -1), 1);
    EXPECT_EQ(store->GetInt("l23_lock", -1), 1);
    EXPECT_EQ(store->GetInt("l0_start", -1), 3);
    EXPECT_EQ(store->GetInt("l23_start", -1), 2);
    EXPECT_EQ(store->GetInt("l5_start", -1), 0);
    EXPECT_FALSE(store->HasKey("l24_lock"));
    EXPECT_FALSE(store->HasKey("l24_start"));
}

TEST_F(PlayerInfoTest, ProgressSurvivesARestartAndStarsAddUp) {
    {
        auto info = StartGame();
        // Finishing levels 1 to 3 with 3, 2 and 1 stars, and level 10 with 3.
        const int stars[] = {3, 2, 1};
        for (int i = 0; i < 3; ++i) {
            info->m_LevelInfo[static_cast<std::size_t>(i)].m_StarNum = stars[i];
            info->m_LevelInfo[static_cast<std::size_t>(i + 1)].m_Locked = false;
        }
        info->m_LevelInfo[9].m_StarNum = 3;
        info->m_LevelInfo[10].m_Locked = false;
        info->UpdateStarCount();
        EXPECT_EQ(info->m_StarCount, 9);
        info->AddBolt(-2);
        info->Save();
    }
    OpenStore();
    auto info = StartGame();
    EXPECT_EQ(info->m_Bolt, 3);
    EXPECT_EQ(info->m_StarCount, 9);
    for (std::size_t i = 0; i < 24; ++i) {
        const bool open = i <= 3 || i == 10;
        EXPECT_EQ(info->m_LevelInfo[i].m_Locked, !open) << "level " << i + 1;
    }
    EXPECT_EQ(info->m_LevelInfo[1].m_StarNum, 2);
    EXPECT_EQ(info->m_LevelInfo[9].m_StarNum, 3);
    // The condition stars are never stored, only set on load.
    EXPECT_FALSE(store->HasKey("l8_condition"));
    EXPECT_EQ(info->m_LevelInfo[8].m_ConditionStarNum, 22);
    EXPECT_EQ(info->m_LevelInfo[16].m_ConditionStarNum, 45);
}

TEST_F(PlayerInfoTest, LevelOneIsOpenAfterLoadWhateverIsStored) {
    store->SetInt("l0_lock", 1);
    store->SetInt("l3_lock", 0);
    auto info = StartGame();
    EXPECT_FALSE(info->m_LevelInfo[0].m_Locked);
    EXPECT_FALSE(info->m_LevelInfo[3].m_Locked);
    EXPECT_TRUE(info->m_LevelInfo[2].m_Locked);  // missing keys keep the fresh record
}

TEST_F(PlayerInfoTest, LoadCreditsWholeIntervalsSinceTheStoredTime) {
    struct Case {
        int storedBolts;
        std::int64_t secondsAgo;  // negative: stored in the future (clock set back)
        int expectedBolts;
    };
    const Case cases[] = {
        {2, 650, 4},                   // two whole intervals
        {4, 3000, 5},                  // capped at five
        {1, 299, 1},                   // not yet one
        {1, 300, 2},                   // exactly one
        {0, 1199, 3},                  // the fraction is dropped
        {5, 0, 5},     {4, -1000, 1},  // the clock went back 1000 s: three bolts are taken away
        {2, -1000, 0},                 // never below zero
        {3, -299, 3},                  // toward zero: less than an interval back takes nothing
    };
    for (const Case& c : cases) {
        OpenStore();
        store->DeleteAll();
        Store(c.storedBolts, kNow - c.secondsAgo);
        auto info = StartGame();
        EXPECT_EQ(info->m_Bolt, c.expectedBolts)
            << c.storedBolts << " bolts stored " << c.secondsAgo << " s ago";
    }
}

TEST_F(PlayerInfoTest, TimerCreditsABoltOnlyAfterMoreThanTheInterval) {
    auto info = StartGame();
    info->m_Bolt = 1;
    clock.Advance(300);
    info->Update();
    EXPECT_EQ(info->m_Bolt, 1);
    EXPECT_EQ(info->m_BoltTimer.m_LastTime, kNow);

    clock.Advance(1);
    info->Update();
    EXPECT_EQ(info->m_Bolt, 2);
    EXPECT_EQ(info->m_BoltTimer.m_LastTime, kNow + 301);  // counted afresh from now

    // A long frame does not carry the excess over: one bolt per credit.
    clock.Advance(900);
    info->Update();
    EXPECT_EQ(info->m_Bolt, 3);
    EXPECT_EQ(info->m_BoltTimer.m_LastTime, kNow + 1201);
}

TEST_F(PlayerInfoTest, TimerKeepsRunningAtFullBolts) {
    auto info = StartGame();
    ASSERT_EQ(info->m_Bolt, 5);
    clock.Advance(301);
    info->Update();
    EXPECT_EQ(info->m_Bolt, 5);
    EXPECT_EQ(info->m_BoltTimer.m_LastTime, kNow + 301);

    // Spending right after the restart waits a full interval for the refill.
    info->AddBolt(-1);
    clock.Advance(300);
    info->Update();
    EXPECT_EQ(info->m_Bolt, 4);
    clock.Advance(1);
    info->Update();
    EXPECT_EQ(info->m_Bolt, 5);
}

TEST_F(PlayerInfoTest, TimerRestartsFromNowWhenTheClockIsSetBack) {
    auto info = StartGame();
    info->m_Bolt = 0;
    clock.Set(kNow - 3600);  // e.g. the end of daylight saving time
    info->Update();
    EXPECT_EQ(info->m_Bolt, 0);
    EXPECT_EQ(info->m_BoltTimer.m_LastTime, kNow - 3600);
    EXPECT_EQ(info->GetBlotCountdown(), "5:00");
    clock.Advance(301);
    info->Update();
    EXPECT_EQ(info->m_Bolt, 1);
}

TEST_F(PlayerInfoTest, ResumeCreditsTheTimeAwayExactlyOnce) {
    auto info = StartGame();
    info->m_Bolt = 0;
    clock.Advance(100);
    info->Save();  // paused: the stored time is the timer's start, kNow

    clock.Advance(550);  // away until kNow + 650
    info->Load();        // resumed
    EXPECT_EQ(info->m_Bolt, 2);
    // The next bolt counts from the end of the second interval, kNow + 600.
    EXPECT_EQ(info->m_BoltTimer.m_LastTime, kNow + 600);
    info->Update();
    EXPECT_EQ(info->m_Bolt, 2);
    EXPECT_EQ(info->GetBlotCountdown(), "4:10");

    clock.Set(kNow + 900);
    info->Update();
    EXPECT_EQ(info->m_Bolt, 2);
    clock.Set(kNow + 901);
    info->Update();
    EXPECT_EQ(info->m_Bolt, 3);
}

TEST_F(PlayerInfoTest, RestartKeepsThePartOfAnIntervalAlreadyWaited) {
    Store(1, kNow - 420);  // closed 420 s ago: one interval and 120 s of the next
    auto info = StartGame();
    EXPECT_EQ(info->m_Bolt, 2);
    EXPECT_EQ(info->m_BoltTimer.m_LastTime, kNow - 120);
    EXPECT_EQ(info->GetBlotCountdown(), "3:00");

    // A stored time in the future counts the next bolt from now.
    OpenStore();
    Store(3, kNow + 1000);
    info = StartGame();
    EXPECT_EQ(info->m_BoltTimer.m_LastTime, kNow);
}

TEST_F(PlayerInfoTest, TheCountdownShowsItsSecondsInTwoDigits) {
    auto info = StartGame();
    struct Case {
        std::int64_t secondsSinceLastBolt;
        const char* text;
    };
    const Case cases[] = {
        {0, "5:00"},   {10, "4:50"},  {55, "4:05"},  {175, "2:05"},
        {299, "0:01"}, {300, "0:00"}, {400, "0:00"},
    };
    for (const Case& c : cases) {
        info->m_BoltTimer.m_LastTime = kNow - c.secondsSinceLastBolt;
        EXPECT_EQ(info->GetBlotCountdown(), c.text) << c.secondsSinceLastBolt << " s";
    }
}

TEST_F(PlayerInfoTest, BoltsStayWithinZeroToFive) {
    PlayerInfo info;
    struct Case {
        int start;
        int added;
        int expected;
    };
    const Case cases[] = {
        {0, -1, 0}, {4, 3, 5}, {2, -1, 1}, {5, 1, 5}, {0, 3, 3}, {3, INT_MAX, 5}, {3, INT_MIN, 0},
    };
    for (const Case& c : cases) {
        info.m_Bolt = c.start;
        info.AddBolt(c.added);
        EXPECT_EQ(info.m_Bolt, c.expected) << c.start << " + " << c.added;
    }
}

TEST_F(PlayerInfoTest, DamagedStoredValuesAreKeptInRange) {
    testing_support::LogCapture log;
    store->SetInt("bolt", 99);
    store->SetString("bolt_time", "soon");
    store->SetString("l2_lock", "open");  // not an integer: the record keeps its own value
    store->SetString("l0_start", "many");
    auto info = StartGame();
    EXPECT_EQ(info->m_Bolt, 5);
    EXPECT_TRUE(info->m_LevelInfo[2].m_Locked);
    EXPECT_EQ(info->m_LevelInfo[0].m_StarNum, 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "bolt_time"));
    EXPECT_EQ(info->m_BoltTimer.m_LastTime, kNow);

    OpenStore();
    store->SetInt("bolt", -4);
    store->SetString("bolt_time", "-9223372036854775808");  // the far past
    info = StartGame();
    EXPECT_EQ(info->m_Bolt, 5);
}

TEST_F(PlayerInfoTest, ResetAndClear) {
    auto info = StartGame();
    info->m_LevelInfo[4].m_Locked = false;
    info->m_LevelInfo[4].m_StarNum = 3;
    info->UpdateStarCount();
    info->m_Bolt = 1;
    info->Save();

    info->Reset();
    EXPECT_EQ(info->m_Bolt, 5);
    EXPECT_EQ(info->m_StarCount, 0);
    EXPECT_TRUE(info->m_LevelInfo[4].m_Locked);
    EXPECT_EQ(info->m_LevelInfo[4].m_StarNum, 0);
    EXPECT_FALSE(info->m_LevelInfo[0].m_Locked);
    EXPECT_EQ(info->m_LevelInfo[16].m_ConditionStarNum, 45);
    EXPECT_EQ(store->GetInt("bolt"), 1);  // nothing stored by a reset

    info->Clear();
    EXPECT_FALSE(store->HasKey("bolt"));
    EXPECT_FALSE(store->HasKey("bolt_time"));
    EXPECT_FALSE(store->HasKey("l4_lock"));
}

TEST_F(PlayerInfoTest, WithoutASettingsStoreProgressStaysInMemory) {
    platform::SettingsStore::SetCurrent(nullptr);
    testing_support::LogCapture log;
    auto info = StartGame();
    EXPECT_EQ(info->m_Bolt, 5);
    EXPECT_FALSE(info->m_LevelInfo[0].m_Locked);
    info->Save();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "settings store"));
}

TEST(PlayerStateTest, ClearStartsANewAttemptAndKeepsTheMuteSwitch) {
    PlayerState state;
    state.m_Star = 3;
    state.m_Crash = true;
    state.m_Mute = true;
    state.Clear();
    EXPECT_EQ(state.m_Star, 0);
    EXPECT_FALSE(state.m_Crash);
    EXPECT_TRUE(state.m_Mute);
}

}  // namespace
}  // namespace qt
