// Counts heap allocations while a pointer drags across a populated canvas: the
// per-frame layout, hit testing and drag dispatch must not allocate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace {

bool counting = false;
long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace ui_test {
namespace {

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

    Press({100, 300});
    for (int i = 0; i < 5; ++i) {
        MoveTo({110.0f + 10.0f * i, 300});
    }
    ASSERT_GT(counter.drags, 0);

    allocations = 0;
    counting = true;
    for (int i = 0; i < 60; ++i) {
        MoveTo({150.0f + 5.0f * static_cast<float>(i % 20), 300});
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(counter.drags, 60);
}

}  // namespace
}  // namespace ui_test
