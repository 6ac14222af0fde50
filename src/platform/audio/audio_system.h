#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/engine.h"

namespace platform {

class AudioListener;
class AudioSource;

// The engine's sound: it advances every enabled audio source by the frame's
// game time at the start of the frame, and at the end of the frame tells the
// device where the listener and the placed sources are. Without a device (the
// headless backend) sources keep their time and nothing sounds.
class AudioSystem final : public EngineSystem {
  public:
    AudioSystem();
    ~AudioSystem() override;

    void OnFramePhase(FramePhase phase) override;
    void OnShutdown() override;

    // Installs the backend's device (null for silence) and opens it; a device
    // that fails to open is dropped with a warning and false is returned.
    // Sources that are playing carry on on the new device from their time.
    bool SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice* device() const { return device_.get(); }
    // Silences every source and hands the device over still open, for a backend that
    // closes it while it tears down the rest (closing waits for the mixer to stop).
    std::unique_ptr<AudioDevice> TakeDevice();

    bool listenerPaused() const { return listener_paused_; }
    void set_listenerPaused(bool paused);
    float listenerVolume() const { return listener_volume_; }
    void set_listenerVolume(float volume);

    // The enabled sources, in the order they were enabled (swap-removed).
    const std::vector<AudioSource*>& sources() const { return sources_; }

  private:
    friend class AudioSource;
    friend class AudioListener;

    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    void PushListener();
    void DetachAll();

    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    bool listener_paused_ = false;
    float listener_volume_ = 1.0f;
};

}  // namespace platform
