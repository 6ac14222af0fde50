#pragma once

namespace platform {

class ComponentRegistry;

// "AudioSource" (settings: clip, volume, pitch, loop, mute, playOnAwake,
// spatialBlend) and "AudioListener".
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace platform
