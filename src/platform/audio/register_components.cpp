/*
 * Enters the audio component types in the given registry; a repeated call only replaces their
 * factories.
 */
#include "platform/audio/register_components.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component_registry.h"

namespace platform {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Add<AudioSource>("AudioSource");
    registry.Add<AudioListener>("AudioListener");
}

}  // namespace platform
