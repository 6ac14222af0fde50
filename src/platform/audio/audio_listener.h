#pragma once

#include "platform/core/component.h"

namespace platform {

class AudioSystem;

// Where the game is heard from (usually on the main camera), plus the global
// pause and volume of all sound. The statics reach the current engine's audio.
class AudioListener final : public Component {
  public:
    AudioListener();
    ~AudioListener() override;

    // While paused no source advances or sounds; sources keep their state.
    static bool pause();
    static void set_pause(bool paused);
    // Master volume 0..1, clamped.
    static float volume();
    static void set_volume(float volume);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;
    AudioSystem* system_ = nullptr;  // set while enabled and active
};

}  // namespace platform
