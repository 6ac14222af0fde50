#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace platform {

enum class WrapMode { Once, Loop, PingPong, ClampForever };

// The playback of one clip of an Animation component.
struct AnimationState {
    std::string name;
    float length = 0.0f;
    // Seconds into the clip; set it before Play to start elsewhere.
    float time = 0.0f;
    // Negative plays backward.
    float speed = 1.0f;
    float weight = 1.0f;
    bool enabled = false;  // playing
    WrapMode wrapMode = WrapMode::Once;

    float normalizedTime() const { return length > 0.0f ? time / length : 0.0f; }
    void set_normalizedTime(float value) { time = value * length; }
};

// Plays clips by name, one at a time. Headless a clip is its length: time runs
// with the frame's game time (after the updates) times the clip's speed. A clip
// that is not looping stops when it reaches its end, or its start when it runs
// backward, and keeps that time.
class Animation final : public Component {
  public:
    void AddClip(std::string_view name, float length, WrapMode wrapMode = WrapMode::Once);
    int GetClipCount() const { return static_cast<int>(states_.size()); }

    // Plays the default clip; false when there is none.
    bool Play();
    // Plays `name` from the time its state holds and stops the others; false for
    // an unknown clip.
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // The state of a clip. For an unknown name, a stand-in state that belongs to
    // no clip (changing it has no effect).
    AnimationState& operator[](std::string_view name);
    // Null for an unknown name.
    AnimationState* GetState(std::string_view name);

    bool playAutomatically() const { return play_automatically_; }
    void set_playAutomatically(bool play) { play_automatically_ = play; }
    const std::string& clip() const { return default_clip_; }
    void set_clip(std::string_view name) { default_clip_ = std::string(name); }

    void Advance(float seconds);

    void OnEnable() override;
    void LateUpdate() override;
    // Settings: "clips": [{"name", "length", "wrapMode": "Once" | "Loop" |
    // "PingPong" | "ClampForever"}], "clip" (the default), "playAutomatically".
    void Configure(const ComponentSettings& settings) override;

  private:
    std::vector<AnimationState> states_;
    AnimationState stand_in_;
    std::string default_clip_;
    bool play_automatically_ = true;
};

}  // namespace platform
