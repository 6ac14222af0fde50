// The level photographs on the level select cards: an open level's photograph is
// there from the first frame, every other one is decoded ahead of need one a
// frame, and a card whose photograph is not decoded yet keeps its picture.
#include <gtest/gtest.h>

#include <string>

#include "game/app/game_app.h"
#include "game/game_fixture.h"
#include "game/progress/player_info.h"
#include "game/ui/level_select.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"

namespace {

using platform::Resources;
using platform::Sprite;

class LevelPhotosTest : public game_testing::GameTest {
  protected:
    static qt::PhotoSlot& Slot(int level) {
        const int index = level - 1;
        return *qt::LevelSelect::Current()
                    ->GetPages()[static_cast<std::size_t>(index / 8)]
                    .m_PhotoSlots[static_cast<std::size_t>(index % 8)];
    }
    static std::string Path(int level) { return "UI/Screenshot/" + std::to_string(level); }
    // The name of the picture a card shows: its photograph's file stem, or the template's.
    static std::string Shown(int level) {
        const Sprite* sprite = Slot(level).photoImage->sprite();
        return sprite != nullptr && sprite->texture() != nullptr ? sprite->texture()->name() : "";
    }
    static int Decoded() {
        int count = 0;
        for (int level = 1; level <= 24; ++level) {
            count += Resources::IsCached<Sprite>(Path(level)) ? 1 : 0;
        }
        return count;
    }
    static void Open(int level) {
        qt::GameApp::PlayerInfo().m_LevelInfo[static_cast<std::size_t>(level - 1)].m_Locked = false;
        qt::LevelSelect::Current()->pageBuilder->UpdatePages();
    }
};

TEST_F(LevelPhotosTest, OpenLevelsShowTheirPhotographAtOnceTheRestAreDecodedOneAFrame) {
    // A fresh install: level 1 is open.
    EXPECT_EQ(Shown(1), "1");
    EXPECT_NE(Shown(2), "2");
    int before = Decoded();
    EXPECT_LT(before, 24);
    for (int frame = 0; frame < 30 && before < 24; ++frame) {
        Frame();
        const int now = Decoded();
        EXPECT_LE(now, before + 1) << "more than one photograph decoded in a frame";
        before = now;
    }
    EXPECT_EQ(Decoded(), 24);
    // Decoded ahead is not shown: level 2 is still locked.
    EXPECT_NE(Shown(2), "2");

    // Level 2 opens (level 1 was finished): the list shows its photograph in the same frame.
    Open(2);
    EXPECT_EQ(Shown(2), "2");
    EXPECT_FALSE(Slot(2).m_PhotoPending);
}

TEST_F(LevelPhotosTest, ACardWhosePhotographIsNotDecodedYetKeepsItsPictureUntilItIs) {
    // The screen shows (it fades in) before the last photographs are read ahead.
    for (int frame = 0; frame < 30 && !qt::LevelSelect::Current()->isActiveAndEnabled(); ++frame) {
        Frame();
    }
    ASSERT_TRUE(qt::LevelSelect::Current()->isActiveAndEnabled());
    ASSERT_FALSE(Resources::IsCached<Sprite>(Path(24)));
    const std::string locked = Shown(24);
    Open(24);
    EXPECT_TRUE(Slot(24).m_PhotoPending);
    EXPECT_EQ(Shown(24), locked);
    // Asked for before the photographs read ahead: it is the next one decoded, at
    // the end of this frame, and shown in the next.
    Frame(2);
    EXPECT_EQ(Shown(24), "24");
    EXPECT_FALSE(Slot(24).m_PhotoPending);
}

}  // namespace
