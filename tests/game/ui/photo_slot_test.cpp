// The level photographs are taken of an upright screen and shown on cards
// wider than tall: each card shows the top of its photograph, where the level is.
#include <gtest/gtest.h>

#include <array>

#include "game/ui/photo_slot.h"
#include "testing/near.h"

namespace {

using platform::Rect;
using testing_support::ExpectNear;

TEST(PhotoSlotTest, CardCropKeepsTheLevelInTheCardsShape) {
    struct Case {
        const char* name;
        Rect source;
        float aspect;
        Rect expected;
    };
    const std::array<Case, 5> cases{{
        // A 270 x 480 photograph on a 376 x 276 card: the top 198 rows (y grows upwards).
        {"upright photo, wide card",
         {0, 0, 270, 480},
         376.0f / 276.0f,
         {0, 281.8085f, 270, 198.1915f}},
        {"wide photo, upright card", {0, 0, 480, 270}, 0.5f, {172.5f, 0, 135, 270}},
        {"same shape", {0, 0, 400, 300}, 4.0f / 3.0f, {0, 0, 400, 300}},
        {"part of an atlas", {100, 50, 200, 400}, 1.0f, {100, 250, 200, 200}},
        {"no shape to fit", {0, 0, 270, 480}, 0.0f, {0, 0, 270, 480}},
    }};
    for (const Case& c : cases) {
        ExpectNear(qt::CardCrop(c.source, c.aspect), c.expected, 1e-3f, c.name);
    }
}

}  // namespace
