/*
 * Checks the blackboard, a store that maps each key to a record of one fixed class and makes that
 * record on first read. One table pairs keys with record classes and drives the checks on key
 * numbers, defaults and map growth. Other tests hold references across later reads and a clear, to
 * pin down that a record keeps its address and outlives its place on the board. The last ones
 * cover reads with the wrong class and object records, whose payload is shared with outside
 * holders.
 */
#include "game/behaviour/blackboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/behaviour/bb_key.h"
#include "game/behaviour/bb_value.h"

namespace qt {
namespace {

// Every key with the record class it must hold.
struct KeyClass {
    BBKey key;
    BBValueClass valueClass;
};
// Row order matters: row i must hold the key numbered i, so Touch is 0 and MaxVelocity is 19. A
// key inserted in the middle of the enum needs its row at the same place here.
constexpr KeyClass kKeyClasses[] = {
    {BBKey::Touch, BBValueClass::Bool},
    {BBKey::Busy, BBValueClass::Bool},
    {BBKey::Rotate, BBValueClass::Bool},
    {BBKey::Press, BBValueClass::Bool},
    {BBKey::JumpUp, BBValueClass::Bool},
    {BBKey::CrashInfo, BBValueClass::Object},
    {BBKey::LevelGateActive, BBValueClass::Bool},
    {BBKey::RoadOnVehicles, BBValueClass::Object},
    {BBKey::BoardFall, BBValueClass::Bool},
    {BBKey::RoadState, BBValueClass::Int},
    {BBKey::CurrentPathInfo, BBValueClass::Object},
    {BBKey::NextPathInfo, BBValueClass::Object},
    {BBKey::MovedLength, BBValueClass::Float},
    {BBKey::MoveVelocity, BBValueClass::Float},
    {BBKey::CollisionInfo, BBValueClass::Object},
    {BBKey::Break, BBValueClass::Bool},
    {BBKey::JumpUpVehicle, BBValueClass::Bool},
    {BBKey::Turnaround, BBValueClass::Bool},
    {BBKey::Stop, BBValueClass::Bool},
    {BBKey::MaxVelocity, BBValueClass::Float},
};

TEST(BlackboardTest, KeysKeepTheirNumbersAndValueClasses) {
    // The loop below visits only rows that exist, so this count is what catches a key added
    // without a row.
    ASSERT_EQ(std::size(kKeyClasses), static_cast<std::size_t>(kBBKeyCount));
    for (std::size_t i = 0; i < std::size(kKeyClasses); ++i) {
        EXPECT_EQ(static_cast<int>(kKeyClasses[i].key), static_cast<int>(i));
        EXPECT_EQ(ValueClassOf(kKeyClasses[i].key), kKeyClasses[i].valueClass) << "key " << i;
        EXPECT_EQ(BBKeyEqualityComparer::GetHashCode(kKeyClasses[i].key), static_cast<int>(i));
    }
    // 18 is the row index of Stop in the table, so a key cast from its bare number must compare
    // equal to the named one.
    EXPECT_TRUE(BBKeyEqualityComparer::Equals(BBKey::Stop, static_cast<BBKey>(18)));
    EXPECT_FALSE(BBKeyEqualityComparer::Equals(BBKey::Stop, BBKey::Break));
}

TEST(BlackboardTest, FreshBlackboardReadsDefaultsAndCreatesEntriesOnFirstRead) {
    Blackboard blackboard;
    for (const KeyClass& entry : kKeyClasses) {
        // Has to come before the read below, because Get itself puts the entry on the board.
        EXPECT_FALSE(blackboard.ContainsKey(entry.key));
        // The record class is a template argument fixed at compile time, so a class known only at
        // run time needs one branch each.
        switch (entry.valueClass) {
            case BBValueClass::Int:
                EXPECT_EQ(blackboard.Get<BBValue_Int>(entry.key).value, 0);
                break;
            case BBValueClass::Bool:
                EXPECT_FALSE(blackboard.Get<BBValue_Bool>(entry.key).value);
                break;
            case BBValueClass::Float:
                EXPECT_EQ(blackboard.Get<BBValue_Float>(entry.key).value, 0.0f);
                break;
            case BBValueClass::Object:
                EXPECT_FALSE(blackboard.Get<BBValue_Object>(entry.key).HasValue());
                break;
        }
        EXPECT_TRUE(blackboard.ContainsKey(entry.key));
    }
}

TEST(BlackboardTest, ARecordStaysTheSameObjectSoHoldersSeeEveryWrite) {
    Blackboard blackboard;
    BBValue_Float& held = blackboard.Get<BBValue_Float>(BBKey::MoveVelocity);
    // Enough other keys to make the map grow past its first buckets.
    for (const KeyClass& entry : kKeyClasses) {
        // Writes the eleven Bool keys only. MaxVelocity is a Float key and stays unread, which the
        // last check of this test relies on.
        if (entry.valueClass == BBValueClass::Bool) {
            blackboard.Get<BBValue_Bool>(entry.key).value = true;
        }
    }
    blackboard.Get<BBValue_Float>(BBKey::MoveVelocity).value = 2.5f;
    EXPECT_EQ(&blackboard.Get<BBValue_Float>(BBKey::MoveVelocity), &held);
    EXPECT_EQ(held.value, 2.5f);
    held.value = 4.0f;
    EXPECT_EQ(blackboard.Get<BBValue_Float>(BBKey::MoveVelocity).value, 4.0f);
    EXPECT_TRUE(blackboard.Get<BBValue_Bool>(BBKey::Touch).value);
    EXPECT_FALSE(blackboard.ContainsKey(BBKey::MaxVelocity));
}

TEST(BlackboardTest, ClearEmptiesTheBoardButLeavesHeldRecordsUsable) {
    Blackboard blackboard;
    BBValue_Bool& held = blackboard.Get<BBValue_Bool>(BBKey::Busy);
    held.value = true;
    blackboard.Clear();
    EXPECT_FALSE(blackboard.ContainsKey(BBKey::Busy));
    held.value = false;  // still a live record, no longer on the board
    // The old record is still alive here, so its address cannot be reused and the comparison below
    // really tells two records apart.
    BBValue_Bool& fresh = blackboard.Get<BBValue_Bool>(BBKey::Busy);
    EXPECT_NE(&fresh, &held);
    EXPECT_FALSE(fresh.value);
}

TEST(BlackboardDeathTest, ReadingAKeyAsAnotherClassStopsTheGame) {
#ifdef GTEST_HAS_DEATH_TEST
    Blackboard blackboard;
    // Each statement runs in a child process, so the first stop does not prevent the second check.
    // The text is matched against what the child writes to its error stream.
    EXPECT_DEATH(blackboard.Get<BBValue_Int>(BBKey::Touch), "Invalid cast");
    EXPECT_DEATH(blackboard.Get<BBValue_Bool>(BBKey::CrashInfo), "Invalid cast");
#else
    GTEST_SKIP() << "no death tests here: WebAssembly cannot fork";
#endif
}

struct PathRecord {
    int edge = 0;
};

TEST(BlackboardTest, ObjectValueSharesOneRecordMadeOnDemand) {
    Blackboard blackboard;
    BBValue_Object& slot = blackboard.Get<BBValue_Object>(BBKey::CurrentPathInfo);
    // Plain Get on an empty slot returns null and creates nothing; only GetOrCreate fills it.
    EXPECT_EQ(slot.Get<PathRecord>(), nullptr);

    PathRecord& made = slot.GetOrCreate<PathRecord>();
    made.edge = 3;
    EXPECT_EQ(&slot.GetOrCreate<PathRecord>(), &made);
    EXPECT_EQ(blackboard.Get<BBValue_Object>(BBKey::CurrentPathInfo).Get<PathRecord>(), &made);
    // Asking for another class finds nothing instead of misreading the record.
    EXPECT_EQ(slot.Get<int>(), nullptr);

    auto vehicles = std::make_shared<std::vector<int>>(std::vector<int>{7});
    BBValue_Object& list = blackboard.Get<BBValue_Object>(BBKey::RoadOnVehicles);
    list.Set(vehicles);
    // Fatal on failure, since the next line dereferences the pointer.
    ASSERT_NE(list.Get<std::vector<int>>(), nullptr);
    EXPECT_EQ(list.Get<std::vector<int>>()->front(), 7);
    // Drops only the slot's share of the vector; the local shared pointer still owns it, so the 7
    // can be read afterwards.
    list.Reset();
    EXPECT_FALSE(list.HasValue());
    EXPECT_EQ(vehicles->front(), 7);  // the user's own holder keeps it
}

}  // namespace
}  // namespace qt
