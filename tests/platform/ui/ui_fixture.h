/*
 * Gives interface tests a screen of fixed size, canvases and elements built in code, and a pointer
 * they can move. The pointer helpers feed one input change and then run a frame, so its effects
 * can be checked as soon as the helper returns. Recorders placed on the elements write what they
 * receive into one log owned by the fixture, and a test reads and empties it between steps.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "testing/engine_fixture.h"

namespace ui_test {

using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;

// Receives press events and writes "<object>.<event>" into a log.
class PressRecorder : public platform::Component,
                      public platform::IPointerDownHandler,
                      public platform::IPointerUpHandler,
                      public platform::IPointerClickHandler {
  public:
    explicit PressRecorder(std::vector<std::string>& log) : log_(log) {}

    void OnPointerDown(platform::PointerEventData& data) override { Write("down", data); }
    void OnPointerUp(platform::PointerEventData& data) override { Write("up", data); }
    void OnPointerClick(platform::PointerEventData& data) override { Write("click", data); }

    // The data of the last event received.
    platform::PointerEventData last;

  protected:
    void Write(const char* event, const platform::PointerEventData& data) {
        // The event data arrives by reference, so a copy is kept for the test to inspect after the
        // handler has returned.
        last = data;
        log_.push_back(gameObject().name() + "." + event);
    }

  private:
    // The log is borrowed, so it must still exist whenever an event reaches the recorder.
    std::vector<std::string>& log_;
};

// Receives the drag events as well.
class PointerRecorder : public PressRecorder,
                        public platform::IBeginDragHandler,
                        public platform::IDragHandler,
                        public platform::IEndDragHandler {
  public:
    using PressRecorder::PressRecorder;

    void OnBeginDrag(platform::PointerEventData& data) override { Write("beginDrag", data); }
    // A drag over several frames can add several such entries between "beginDrag" and "endDrag".
    void OnDrag(platform::PointerEventData& data) override { Write("drag", data); }
    void OnEndDrag(platform::PointerEventData& data) override { Write("endDrag", data); }
};

// An 800 x 600 screen and helpers to lay out interface objects in code.
class UiTest : public testing_support::EngineTest {
  protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    UiTest() { platform::InputFeed::SetScreenSize(kWidth, kHeight); }

    platform::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<RectTransform>();
        platform::Canvas& canvas = object->AddComponent<platform::Canvas>();
        canvas.set_sortingOrder(sortingOrder);
        return canvas;
    }

    // A child element with its anchors, pivot in the middle, at `position` from them.
    RectTransform& MakeRect(const std::string& name, GameObject& parent, Vector2 anchorMin,
                            Vector2 anchorMax, Vector2 position, Vector2 size) {
        GameObject* object = GameObject::Create(name);
        // The parent is set before the anchors, which are fractions of the parent's rectangle.
        object->transform().SetParent(&parent.transform(), false);
        RectTransform& rect = object->AddComponent<RectTransform>();
        rect.set_anchorMin(anchorMin);
        rect.set_anchorMax(anchorMax);
        // With equal anchors this is the element's full size. With anchors apart it is added to
        // the stretch between them, so {0, 0} to {1, 1} with size zero fills the parent.
        rect.set_sizeDelta(size);
        rect.set_anchoredPosition(position);
        return rect;
    }

    // A centred image of `size` at `center` (screen pixels on an unscaled overlay,
    // for a parent centred on the screen) that records its pointer events.
    GameObject& MakeTarget(const std::string& name, GameObject& parent, Vector2 center,
                           Vector2 size, bool drags = true) {
        // Anchored positions count from the middle of the parent, so a centre of {500, 300}
        // becomes the offset {100, 0}.
        const Vector2 half{kWidth * 0.5f, kHeight * 0.5f};
        RectTransform& rect =
            MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, center - half, size);
        rect.gameObject().AddComponent<platform::Image>();
        // Without drags the object gets a recorder that implements none of the drag interfaces,
        // which is not the same as one that ignores drag events.
        if (drags) {
            rect.gameObject().AddComponent<PointerRecorder>(log);
        } else {
            rect.gameObject().AddComponent<PressRecorder>(log);
        }
        return rect.gameObject();
    }

    void Press(Vector2 at) {
        // The button stays down until `Release`, so any `MoveTo` in between moves a held pointer.
        platform::InputFeed::MouseButton(0, true, at);
        Frame();
    }
    void MoveTo(Vector2 at) {
        platform::InputFeed::MouseMove(at);
        Frame();
    }
    void Release(Vector2 at) {
        platform::InputFeed::MouseButton(0, false, at);
        Frame();
    }
    void Tap(Vector2 at) {
        Press(at);
        Release(at);
    }

    std::vector<std::string> TakeLog() {
        std::vector<std::string> taken;
        // The swap leaves the log empty, so the next call returns only the events that came after
        // this one.
        taken.swap(log);
        return taken;
    }

    // The recorders made by `MakeTarget` share this log, so it shows the order of events across
    // objects too.
    std::vector<std::string> log;
};

}  // namespace ui_test
