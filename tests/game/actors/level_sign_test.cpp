/*
 * Checks that a level's sign shows the level number as two digit pictures, tens on the child N0
 * and units on N1. The digits are read back as the resource path of the texture on each child's
 * material, so the tests see what would be drawn. One test compares the pictures themselves, one
 * assembles real levels from files, and one builds a sign by hand with odd children to pin down
 * which of them InitSign touches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/level_sign.h"
#include "game/world/level_importer.h"
#include "game/world/level_world.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture2d.h"

namespace {

using level_testing::LevelWorldTest;
using platform::Json;

const char* const kSignBoard =
    R"({"lines": ["P . S0 . P", "P . S0 . P", "P . S0 . P"], "sign": [4, 0], "gate": true})";

// The resource path of the picture shown by a renderer's material, "" for none.
std::string ShownPicture(platform::MeshRenderer* renderer) {
    if (renderer == nullptr || renderer->material() == nullptr ||
        renderer->material()->mainTexture() == nullptr) {
        return "";
    }
    return renderer->material()->mainTexture()->path();
}

// The child and its object are used unchecked, so the name must exist. Find gives a single child,
// which is why the test with two children named N0 goes by index instead.
std::string Digit(const qt::LevelSign& sign, const char* child) {
    return ShownPicture(
        sign.transform().Find(child)->gameObject().GetComponent<platform::MeshRenderer>());
}

class LevelSignTest : public LevelWorldTest {};

TEST_F(LevelSignTest, EveryDigitHasItsOwnPicture) {
    std::vector<std::vector<platform::Color>> pictures;
    for (int digit = 0; digit <= 9; ++digit) {
        const auto* picture =
            platform::Resources::Load<platform::Texture2D>(qt::LevelSign::NumberTexture(digit));
        ASSERT_NE(picture, nullptr) << digit;
        EXPECT_EQ(picture->width(), 64);
        EXPECT_EQ(picture->height(), 80);
        // Compares with all the earlier pictures, so by digit 9 each of the 45 pairs has been
        // checked once.
        for (std::size_t other = 0; other < pictures.size(); ++other) {
            EXPECT_NE(picture->GetPixels(), pictures[other]) << digit << " looks like " << other;
        }
        pictures.push_back(picture->GetPixels());
    }
}

TEST_F(LevelSignTest, ShowsTheLevelNumberAsTensAndUnits) {
    struct Case {
        int level;
        const char* tens;
        const char* units;
    };
    const Case cases[] = {
        {7, "Textures/Numbers/0", "Textures/Numbers/7"},
        {24, "Textures/Numbers/2", "Textures/Numbers/4"},
    };
    // Level n sits in slot n - 1, so level 7 goes to slot 6 and level 24 to slot 23; the slots
    // between stay default-built. A case with a higher level needs a longer vector.
    std::vector<platform::SceneBuilder> builders(24);
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the builder below is given its level.
        std::ofstream(LevelPath(c.level)) << kSignBoard;
        builders[static_cast<std::size_t>(c.level - 1)] =
            qt::LevelSceneBuilder(c.level, levels_.path());
    }
    UseLevels(std::move(builders));
    // Both levels are assembled before either sign is read; otherwise digits shared between signs
    // would go unnoticed.
    std::vector<qt::GameLevel*> levels;
    for (const Case& c : cases) {
        levels.push_back(&Assemble(c.level));
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.level);
        qt::LevelSign* sign = levels[i]->m_LevelSign.get();
        ASSERT_NE(sign, nullptr);
        // Each sign has materials of its own: the other level's digits do not show here.
        EXPECT_EQ(Digit(*sign, "N0"), c.tens);
        EXPECT_EQ(Digit(*sign, "N1"), c.units);
        levels[i]->Restart();
        EXPECT_EQ(Digit(*sign, "N0"), c.tens) << "restarts keep the number";
        EXPECT_EQ(Digit(*sign, "N1"), c.units);
    }
}

TEST_F(LevelSignTest, OnlyDirectChildrenWithAMaterialAreShownAndMissingPicturesAreSkipped) {
    const Json digit = {{"type", "MeshRenderer"}, {"material", {{"name", "Digit"}}}};
    // Children by index: 0 and 1 are both N0, 2 is N1 with a renderer, 3 is N1 without one, and 4
    // holds a nested N0.
    const Json description = {
        {"name", "Sign"},
        {"components", {{{"type", "LevelSign"}}}},
        {"children",
         {{{"name", "N0"}, {"components", {digit}}},
          {{"name", "N0"}, {"components", {digit}}},
          {{"name", "N1"}, {"components", {digit}}},
          {{"name", "N1"}},
          {{"name", "Holder"}, {"children", {{{"name", "N0"}, {"components", {digit}}}}}}}}};
    platform::GameObject* object =
        platform::InstantiateDescription(description, "sign test", nullptr);
    ASSERT_NE(object, nullptr);
    qt::LevelSign& sign = *object->GetComponent<qt::LevelSign>();
    auto shown = [&](int child) {
        return ShownPicture(
            sign.transform().GetChild(child)->gameObject().GetComponent<platform::MeshRenderer>());
    };

    // Also has to get past child 3, which has the right name but nothing to draw on.
    sign.InitSign(36);
    EXPECT_EQ(shown(0), "Textures/Numbers/3");
    EXPECT_EQ(shown(1), "Textures/Numbers/3") << "every direct child of that name";
    EXPECT_EQ(shown(2), "Textures/Numbers/6");
    const platform::Transform* nested = sign.transform().Find("Holder/N0");
    EXPECT_EQ(ShownPicture(nested->gameObject().GetComponent<platform::MeshRenderer>()), "");

    // 123 has no picture for its "tens" 12: that digit stays as it was.
    sign.InitSign(123);
    // The 3 here is left over from 36, while the units went from 6 to 3: the missing tens picture
    // does not keep the units from changing.
    EXPECT_EQ(shown(0), "Textures/Numbers/3");
    EXPECT_EQ(shown(2), "Textures/Numbers/3");
}

}  // namespace
