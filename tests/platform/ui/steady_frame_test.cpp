// Counts heap allocations while a pointer drags across a populated canvas: the
// per-frame layout, hit testing and drag dispatch must not allocate.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "testing/allocation_counter.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

// It only counts, because a recorder that appended strings to a log, as the fixture's do, would
// allocate in the very frames being measured.
class DragCounter : public platform::Component, public platform::IDragHandler {
  public:
    void OnDrag(platform::PointerEventData& data) override {
        ++drags;
        travelled += data.delta.x;
    }
    int drags = 0;
    float travelled = 0.0f;
};

using UiSteadyFrameTest = UiTest;

TEST_F(UiSteadyFrameTest, DraggingAcrossACanvasAllocatesNothing) {
    platform::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& pages = MakeRect("Pages", canvas.gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    pages.gameObject().AddComponent<platform::Image>();
    DragCounter& counter = pages.gameObject().AddComponent<DragCounter>();
    pages.gameObject().AddComponent<platform::CanvasGroup>();
    for (int i = 0; i < 24; ++i) {
        RectTransform& photo = MakeRect("Photo", pages.gameObject(), {0, 0}, {0, 0},
                                        {60.0f + 30.0f * i, 300.0f}, {80, 120});
        photo.gameObject().AddComponent<platform::Image>();
        photo.gameObject().AddComponent<platform::Button>();
        RectTransform& label =
            MakeRect("Label", photo.gameObject(), {0, 0}, {1, 0}, {0, 10}, {0, 20});
        label.gameObject().AddComponent<platform::Text>().set_text("12");
    }

    // The press and the five moves from x = 110 to 150 start the drag before counting begins, so
    // whatever is allocated once at its start stays out of the count.
    Press({100, 300});
    for (int i = 0; i < 5; ++i) {
        MoveTo({110.0f + 10.0f * i, 300});
    }
    // Without a running drag, a count of zero allocations below would prove nothing.
    ASSERT_GT(counter.drags, 0);

    testing_support::StartCountingAllocations();
    for (int i = 0; i < 60; ++i) {
        // x runs from 150 to 245 in steps of 5 and jumps back to 150 at i = 20 and 40, so the
        // pointer keeps crossing overlapping photos. The first move repeats the warm-up's last
        // position.
        MoveTo({150.0f + 5.0f * static_cast<float>(i % 20), 300});
    }
    testing_support::StopCountingAllocations();
    EXPECT_EQ(testing_support::CountedAllocations(), 0);
    // `drags` is not reset after the warm-up, so this total includes the drags made there.
    EXPECT_GT(counter.drags, 60);
}

}  // namespace
}  // namespace ui_test
