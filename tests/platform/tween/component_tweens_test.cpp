/*
 * Runs one table of tween factories through the same three readings: before any frame, halfway and
 * after the end. A case puts its component on a fresh object, starts a 0.2 s tween and hands back
 * a reader that packs the value into a Vector4, so positions, colours and single floats share one
 * comparison. The readers hold references into the object, so they may be called only while it
 * lives. A separate test changes a colour in the middle of an alpha fade.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "testing/engine_fixture.h"

namespace platform {
namespace {

using Reader = std::function<Vector4()>;

// Sets up a target on the object, starts a 0.2 s tween on it and says how to read it.
struct FactoryCase {
    const char* name;
    std::function<Reader(GameObject&)> start;
    // Axes the tween must not touch carry their start value here, as all four are compared.
    // Anchored x only ends at {30, 6, 0, 0}, where 6 is the y it began with.
    Vector4 end;
};

// The two spare axes are zero at every reading, so they match the zeros in the expected end.
Vector4 Read2(Vector2 v) {
    return {v.x, v.y, 0, 0};
}

RectTransform& Rect(GameObject& object, Vector2 position, Vector2 size) {
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.set_anchoredPosition(position);
    rect.set_sizeDelta(size);
    return rect;
}

const FactoryCase kFactories[] = {
    {"anchored position",
     [](GameObject& o) -> Reader {
         RectTransform& rect = Rect(o, {5, 6}, {100, 50});
         Tweens::AnchorPos(rect, {30, -40}, 0.2f);
         return [&rect] { return Read2(rect.anchoredPosition()); };
     },
     {30, -40, 0, 0}},
    {"anchored x only",
     [](GameObject& o) -> Reader {
         RectTransform& rect = Rect(o, {5, 6}, {100, 50});
         Tweens::AnchorPosX(rect, 30, 0.2f);
         return [&rect] { return Read2(rect.anchoredPosition()); };
     },
     {30, 6, 0, 0}},
    {"anchored y only",
     [](GameObject& o) -> Reader {
         RectTransform& rect = Rect(o, {5, 6}, {100, 50});
         Tweens::AnchorPosY(rect, -40, 0.2f);
         return [&rect] { return Read2(rect.anchoredPosition()); };
     },
     {5, -40, 0, 0}},
    {"size",
     [](GameObject& o) -> Reader {
         RectTransform& rect = Rect(o, {5, 6}, {100, 50});
         Tweens::SizeDelta(rect, {200, 80}, 0.2f);
         return [&rect] { return Read2(rect.sizeDelta()); };
     },
     {200, 80, 0, 0}},
    {"image alpha",
     [](GameObject& o) -> Reader {
         Rect(o, {}, {10, 10});
         Image& image = o.AddComponent<Image>();
         // Red stays 1 and alpha falls from 1 to 0.25, so a fade that scaled the whole colour
         // would be caught.
         image.set_color({1, 0, 0, 1});
         Tweens::Fade(image, 0.25f, 0.2f);
         return [&image] {
             const Color c = image.color();
             return Vector4(c.r, c.g, c.b, c.a);
         };
     },
     {1, 0, 0, 0.25f}},
    {"group alpha",
     [](GameObject& o) -> Reader {
         CanvasGroup& group = o.AddComponent<CanvasGroup>();
         Tweens::Fade(group, 0, 0.2f);
         return [&group] { return Vector4(group.alpha(), 0, 0, 0); };
     },
     {0, 0, 0, 0}},
    {"volume",
     [](GameObject& o) -> Reader {
         AudioSource& source = o.AddComponent<AudioSource>();
         Tweens::FadeVolume(source, 0.35f, 0.2f);
         return [&source] { return Vector4(source.volume(), 0, 0, 0); };
     },
     {0.35f, 0, 0, 0}},
    {"uniform scale",
     [](GameObject& o) -> Reader {
         Tweens::Scale(o.transform(), 2, 0.2f);
         return [&o] { return Vector4(o.transform().localScale()); };
     },
     {2, 2, 2, 0}},
    {"scale y only",
     [](GameObject& o) -> Reader {
         Tweens::ScaleY(o.transform(), 3, 0.2f);
         return [&o] { return Vector4(o.transform().localScale()); };
     },
     {1, 3, 1, 0}},
    {"world z only",
     [](GameObject& o) -> Reader {
         // Three different coordinates, set before the tween starts, show whether x and y are left
         // alone while z goes from 3 to 9.
         o.transform().set_position({1, 2, 3});
         Tweens::MoveZ(o.transform(), 9, 0.2f);
         return [&o] { return Vector4(o.transform().position()); };
     },
     {1, 2, 9, 0}},
};

class ComponentTweensTest : public testing_support::EngineTest {};

TEST_F(ComponentTweensTest, EachFactoryMovesItsValueFromStartToEnd) {
    for (const FactoryCase& c : kFactories) {
        SCOPED_TRACE(c.name);
        GameObject* object = GameObject::Create(c.name);
        const Reader read = c.start(*object);
        // Read after the tween is made but before a frame runs, so this is the value it starts
        // from.
        const Vector4 start = read();
        // A frame lasts 1/30 s, so 0.2 s takes six frames and three are half of it.
        Frame(3);  // halfway
        const Vector4 halfway = read();
        for (int axis = 0; axis < 4; ++axis) {
            const float low = std::min(start[axis], c.end[axis]);
            const float high = std::max(start[axis], c.end[axis]);
            EXPECT_GE(halfway[axis], low) << "axis " << axis;
            EXPECT_LE(halfway[axis], high) << "axis " << axis;
            // An untouched axis has low equal to high, so the two bounds already pin it. A moving
            // axis must also not have arrived yet: for anchored x only, x lies from 5 up to but
            // not at 30 while y is exactly 6.
            if (low != high) {
                EXPECT_NE(halfway[axis], c.end[axis]) << "axis " << axis;
            }
        }
        // Seven frames in all, one more than the tween needs, so the end must be met exactly.
        Frame(4);
        const Vector4 end = read();
        for (int axis = 0; axis < 4; ++axis) {
            EXPECT_EQ(end[axis], c.end[axis]) << "axis " << axis;
        }
    }
}

TEST_F(ComponentTweensTest, AlphaFadeKeepsTheColourGivenMeanwhile) {
    GameObject* object = GameObject::Create("Panel");
    Image& image = object->AddComponent<Image>();
    image.set_color({1, 1, 1, 0});
    Tweens::Fade(image, 0.8f, 0.3f);
    Frame(4);
    // The current alpha is handed back unchanged, so the outside write alters only red, green and
    // blue.
    const float alpha = image.color().a;
    image.set_color({0.2f, 0.4f, 0.6f, alpha});
    // Ten frames cover the nine of the 0.3 s fade. The fade has to write alpha into the colour as
    // it is now; writing back the colour it began with would end in white at 0.8.
    Frame(6);
    EXPECT_EQ(image.color(), Color(0.2f, 0.4f, 0.6f, 0.8f));
}

}  // namespace
}  // namespace platform
