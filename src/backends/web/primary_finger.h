#pragma once

namespace web {

// The page's pointer on a touch screen: the first finger down is the pointer until it
// lifts; any other finger meanwhile is ignored, also after the first lifts, until it
// lifts itself (so a second finger never takes over a press it did not begin).
class PrimaryFinger {
  public:
    // A finger touched down; true when it becomes the pointer (a press).
    bool Down(int finger);
    // True when the finger is the pointer (its moves move the pointer).
    bool IsPointer(int finger) const { return pressed_ && finger == pointer_; }
    // A finger lifted or was cancelled; true when it was the pointer (a release).
    bool Up(int finger);

  private:
    bool pressed_ = false;
    int pointer_ = 0;
};

}  // namespace web
