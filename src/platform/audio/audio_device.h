#pragma once

#include <cstdint>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace platform {

class AudioClip;

// A device's handle to one sounding clip; 0 is no voice.
using VoiceId = std::uint32_t;

// How a voice should sound this frame. `volume` already includes the source's
// mute and one-shot scale; the device applies the listener's volume itself.
struct VoiceParams {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    Vector3 position;
    float spatialBlend = 0.0f;  // 0 plain stereo, 1 fully placed in the world
};

struct ListenerParams {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    float volume = 1.0f;
    bool paused = false;
};

// The backend's side of sound: a sound card (OpenAL on desktop and web) or
// nothing at all. The audio system keeps the time of every source itself and
// sends the device commands from the frame loop's thread; a device never calls
// back into the engine.
//
// A clip passed to StartVoice is valid only during the call. A device that
// uploads sample data and wants to reuse the upload keys it by the clip's
// instance_id, which no other clip will ever carry.
class AudioDevice {
  public:
    virtual ~AudioDevice();

    // False when no sound can be made; the system then drops the device.
    virtual bool Open() = 0;
    virtual void Close() = 0;

    // Starts `clip` at `startTime` seconds into it; returns 0 when it cannot.
    virtual VoiceId StartVoice(const AudioClip& clip, const VoiceParams& params,
                               float startTime) = 0;
    virtual void SetVoiceParams(VoiceId voice, const VoiceParams& params) = 0;
    virtual void SetVoicePaused(VoiceId voice, bool paused) = 0;
    virtual void SeekVoice(VoiceId voice, float time) = 0;
    // The voice is finished; its id is not used again.
    virtual void StopVoice(VoiceId voice) = 0;

    virtual void SetListener(const ListenerParams& listener) = 0;
};

}  // namespace platform
