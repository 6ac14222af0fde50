#pragma once

#include "platform/audio/audio_device.h"

namespace platform {

// A device that accepts every command and makes no sound: for machines without
// a sound card. It counts its voices so that a caller can see what would sound.
class NullAudioDevice final : public AudioDevice {
  public:
    bool Open() override;
    void Close() override;
    bool isOpen() const { return open_; }

    VoiceId StartVoice(const AudioClip& clip, const VoiceParams& params, float startTime) override;
    void SetVoiceParams(VoiceId voice, const VoiceParams& params) override;
    void SetVoicePaused(VoiceId voice, bool paused) override;
    void SeekVoice(VoiceId voice, float time) override;
    void StopVoice(VoiceId voice) override;
    void SetListener(const ListenerParams& listener) override;

    // Voices started and not yet stopped.
    int liveVoices() const { return live_voices_; }
    int startedVoices() const { return started_voices_; }
    const ListenerParams& listener() const { return listener_; }

  private:
    bool open_ = false;
    VoiceId next_voice_ = 1;
    int live_voices_ = 0;
    int started_voices_ = 0;
    ListenerParams listener_;
};

}  // namespace platform
