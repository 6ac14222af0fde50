#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"

namespace desktop {

// Sound through OpenAL Soft: sources from a fixed pool, clips uploaded once
// as buffers. Opening fails (and the game runs silent) when there is no sound
// device.
class OpenAlAudioDevice final : public platform::AudioDevice {
  public:
    static constexpr int kVoices = 32;

    OpenAlAudioDevice() = default;
    ~OpenAlAudioDevice() override;

    bool Open() override;
    void Close() override;
    platform::VoiceId StartVoice(const platform::AudioClip& clip,
                                 const platform::VoiceParams& params, float startTime) override;
    void SetVoiceParams(platform::VoiceId voice, const platform::VoiceParams& params) override;
    void SetVoicePaused(platform::VoiceId voice, bool paused) override;
    void SeekVoice(platform::VoiceId voice, float time) override;
    void StopVoice(platform::VoiceId voice) override;
    void SetListener(const platform::ListenerParams& listener) override;

  private:
    struct Voice {
        platform::VoiceId id = 0;
        unsigned source = 0;
        bool paused = false;  // by the game, not by the listener
    };

    Voice* Find(platform::VoiceId voice);
    unsigned BufferFor(const platform::AudioClip& clip);
    void Apply(const Voice& voice, const platform::VoiceParams& params);

    void* device_ = nullptr;
    void* context_ = nullptr;
    std::vector<Voice> voices_;
    std::unordered_map<std::uint64_t, unsigned> buffers_;
    std::vector<std::int16_t> samples_scratch_;
    platform::VoiceId next_id_ = 1;
    bool listener_paused_ = false;
};

}  // namespace desktop
