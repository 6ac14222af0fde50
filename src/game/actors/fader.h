#pragma once

namespace qt {

// A timed fade between 0 and 1, polled once a frame on game time. The end value (1 when
// fading in, 0 when fading out) comes exactly once, on the call that finishes the fade;
// every later call gives -1 until the fade is started again.
class Fader {
  public:
    // Starts a rise from 0 to 1 (`fadeIn`) or a fall from 1 to 0 lasting `duration`
    // seconds of game time from now.
    void Start(bool fadeIn, float duration);
    // The fade's value now, or -1 once it has finished or was stopped.
    float Update();
    bool IsFinished() const { return m_Finished; }
    // Ends the fade where it is; Update then gives -1.
    void Stop() { m_Finished = true; }

  protected:
    float m_StartTime = 0.0f;
    float m_Duration = 0.0f;
    bool m_FadeIn = false;
    bool m_Finished = false;
};

}  // namespace qt
