#pragma once

#include <cstdint>

#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"

namespace qt {

// An invisible interface surface that passes the pointer events landing on it
// to the running scene (which takes its taps from the pointer state instead).
class TouchArea final : public platform::Graphic,
                        public platform::IPointerDownHandler,
                        public platform::IPointerUpHandler,
                        public platform::IDragHandler {
  public:
    enum class Message : std::int32_t {
        None = 0,
        Down = 1,
        Up = 2,
        Move = 3,
    };

    // A second pointer-down before an up is not passed on.
    void OnPointerDown(platform::PointerEventData& eventData) override;
    // A second pointer-up before a down is not passed on.
    void OnPointerUp(platform::PointerEventData& eventData) override;
    // Every drag is passed on.
    void OnDrag(platform::PointerEventData& eventData) override;

    // The last message passed on.
    Message m_Msg = Message::None;
};

}  // namespace qt
