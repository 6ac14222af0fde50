#pragma once

#include <array>

#include "platform/audio/audio_device.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {

class AudioClip;
class AudioSystem;

// Plays clips from a scene object. The audio system keeps each source's time in
// game time: a playing source runs for its clip's length divided by its pitch,
// then stops unless it loops. A source plays only while enabled and active;
// disabling it stops it.
class AudioSource final : public Component {
  public:
    AudioSource();
    ~AudioSource() override;

    // Null when none was given or the clip has been unloaded. A new clip stops
    // what the source was playing.
    AudioClip* clip() const { return clip_.get(); }
    void set_clip(AudioClip* clip);

    // 0 (silent) to 1; values outside are clamped.
    float volume() const { return volume_; }
    void set_volume(float volume);
    // Speed and tone; -3 to 3, played at its magnitude.
    float pitch() const { return pitch_; }
    void set_pitch(float pitch);
    bool loop() const { return loop_; }
    void set_loop(bool loop);
    // Muted sources keep time but make no sound.
    bool mute() const { return mute_; }
    void set_mute(bool mute);
    // Plays the clip each time the source becomes enabled and active.
    bool playOnAwake() const { return play_on_awake_; }
    void set_playOnAwake(bool play) { play_on_awake_ = play; }
    // 0 plain stereo, 1 placed at the object's position; clamped to 0..1.
    float spatialBlend() const { return spatial_blend_; }
    void set_spatialBlend(float blend);

    // Playing the clip or a one-shot, and not paused.
    bool isPlaying() const;
    // Seconds into the clip; 0 when stopped. Setting it seeks within the clip.
    float time() const { return time_; }
    void set_time(float seconds);

    // Plays the clip from the start (also when paused or already playing).
    // Without a clip nothing plays.
    void Play();
    // Plays `clip` once over whatever else the source plays, at the source's
    // volume times `volumeScale`; it does not touch the source's clip or time.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    // Holds the time of the clip and the one-shots until UnPause.
    void Pause();
    void UnPause();
    // Stops the clip and the one-shots; the time goes back to 0.
    void Stop();

    // Template settings: "clip" (resource path), "volume", "pitch", "loop",
    // "mute", "playOnAwake", "spatialBlend".
    void Configure(const ComponentSettings& settings) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;

    struct OneShot {
        bool active = false;
        float remaining = 0.0f;  // seconds of the clip still to play
        float volumeScale = 1.0f;
        VoiceId voice = 0;
    };
    static constexpr int kMaxOneShots = 8;

    // Called by the audio system once a frame with the frame's game time.
    void Advance(float deltaSeconds);
    // The system's device changed (or went): voice ids of the old one are void.
    void ReattachVoices(AudioDevice* device);
    // The system is going away before this source.
    void DetachFromSystem();
    // Sends the current volume, pitch, loop and position to the device.
    void PushParams();
    // Gives the playing clip a voice at the current time, or waits for its samples.
    void StartClipVoice(AudioDevice* device);
    // Called by the audio system after each frame's decoding.
    void StartVoiceOnceLoaded();

    AudioDevice* Device() const;
    // Only called with a device, so while attached to an active object.
    VoiceParams ParamsFor(float volumeScale, bool loop) const;
    void StopClip();
    void StopOneShot(OneShot& shot);
    bool AnyOneShot() const;

    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool play_on_awake_ = true;
    float spatial_blend_ = 0.0f;

    bool playing_ = false;  // the clip (not the one-shots) is playing or paused
    bool paused_ = false;
    float time_ = 0.0f;
    VoiceId voice_ = 0;
    // Playing on a device, the clip still decoding.
    bool waiting_for_samples_ = false;
    std::array<OneShot, kMaxOneShots> one_shots_{};
    AudioSystem* system_ = nullptr;  // set while enabled and active
};

}  // namespace platform
