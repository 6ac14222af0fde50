#include "backends/web/primary_finger.h"

namespace web {

bool PrimaryFinger::Down(int finger) {
    if (pressed_) {
        return false;
    }
    pressed_ = true;
    pointer_ = finger;
    return true;
}

bool PrimaryFinger::Up(int finger) {
    if (!IsPointer(finger)) {
        return false;
    }
    pressed_ = false;
    return true;
}

}  // namespace web
