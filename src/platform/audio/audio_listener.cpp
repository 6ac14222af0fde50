/*
 * Ties a listener component to the current engine's audio system: enabling adds it, disabling or
 * destroying removes it. The static calls keep no state here but pass on to that system; without
 * an engine the getters report unpaused and full volume, and the setters do nothing.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace platform {

AudioListener::AudioListener() = default;

AudioListener::~AudioListener() {
    if (system_ != nullptr) {
        system_->RemoveListener(*this);
    }
}

bool AudioListener::pause() {
    return Engine::HasCurrent() && Engine::Current().System<AudioSystem>().listenerPaused();
}

void AudioListener::set_pause(bool paused) {
    if (Engine::HasCurrent()) {
        Engine::Current().System<AudioSystem>().set_listenerPaused(paused);
    }
}

float AudioListener::volume() {
    return Engine::HasCurrent() ? Engine::Current().System<AudioSystem>().listenerVolume() : 1.0f;
}

void AudioListener::set_volume(float volume) {
    if (Engine::HasCurrent()) {
        Engine::Current().System<AudioSystem>().set_listenerVolume(volume);
    }
}

void AudioListener::OnEnable() {
    // A listener that is already attached is not added twice.
    if (system_ == nullptr) {
        Engine::Current().System<AudioSystem>().AddListener(*this);
    }
}

void AudioListener::OnDisable() {
    if (system_ != nullptr) {
        system_->RemoveListener(*this);
    }
}

}  // namespace platform
