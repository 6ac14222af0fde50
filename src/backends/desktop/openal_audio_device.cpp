/*
 * Plays clips through OpenAL from a fixed pool of sources, each held in a Voice whose id is 0
 * while it is free. Open makes the device, the context and the sources; StartVoice takes a free
 * one, gives it the clip's cached buffer and returns an id, which the later calls look up with
 * Find. An id no longer held makes those calls do nothing. A sound that has run out keeps its
 * source until StopVoice gives it back. Pausing has two sides, the voice's own flag and
 * listener_paused_, and either one silences the voice.
 */
#include "backends/desktop/openal_audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"

namespace desktop {

OpenAlAudioDevice::~OpenAlAudioDevice() {
    Close();
}

bool OpenAlAudioDevice::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // A context that was made but cannot be made current goes before the device, since a device
    // does not close while a context still lives on it.
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return false;
    }
    device_ = device;
    context_ = context;
    voices_.resize(kVoices);
    for (Voice& voice : voices_) {
        alGenSources(1, &voice.source);
    }
    buffers_.reserve(64);
    return true;
}

void OpenAlAudioDevice::Close() {
    if (context_ == nullptr) {
        return;
    }
    // Sources let go of their buffers before the buffers are deleted: AL refuses to delete one
    // that a source still holds. The context goes last, after it has stopped being current.
    for (Voice& voice : voices_) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        alDeleteSources(1, &voice.source);
    }
    voices_.clear();
    for (auto& [id, buffer] : buffers_) {
        alDeleteBuffers(1, &buffer);
    }
    buffers_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
    context_ = nullptr;
    device_ = nullptr;
}

unsigned OpenAlAudioDevice::BufferFor(const platform::AudioClip& clip) {
    // One buffer serves every voice that plays the clip, and it stays until Close.
    if (auto found = buffers_.find(clip.instance_id()); found != buffers_.end()) {
        return found->second;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    if (clip.format() == platform::AudioSampleFormat::Int16) {
        alBufferData(buffer, format, clip.int16Data().data(),
                     static_cast<ALsizei>(clip.int16Data().size() * sizeof(std::int16_t)),
                     clip.frequency());
    } else {
        samples_scratch_.resize(clip.floatData().size());
        std::transform(clip.floatData().begin(), clip.floatData().end(), samples_scratch_.begin(),
                       [](float s) {
                           // Without the clamp a sample of 1.2 would become 39320, which does not
                           // fit in 16 bits; with it the result is 32767. A sample of 0.5 gives
                           // 16383.5, rounded to 16384.
                           return static_cast<std::int16_t>(
                               std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
                       });
        alBufferData(buffer, format, samples_scratch_.data(),
                     static_cast<ALsizei>(samples_scratch_.size() * sizeof(std::int16_t)),
                     clip.frequency());
    }
    buffers_.emplace(clip.instance_id(), buffer);
    return buffer;
}

OpenAlAudioDevice::Voice* OpenAlAudioDevice::Find(platform::VoiceId voice) {
    if (voice == 0) {
        return nullptr;
    }
    for (Voice& candidate : voices_) {
        if (candidate.id == voice) {
            return &candidate;
        }
    }
    return nullptr;
}

void OpenAlAudioDevice::Apply(const Voice& voice, const platform::VoiceParams& params) {
    alSourcef(voice.source, AL_GAIN, std::max(params.volume, 0.0f));
    alSourcef(voice.source, AL_PITCH, std::clamp(params.pitch, 0.01f, 4.0f));
    alSourcei(voice.source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    if (params.spatialBlend > 0.0f) {
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(voice.source, AL_POSITION, params.position.x, params.position.y,
                   params.position.z);
    } else {
        // A source placed at zero relative to the listener moves along with it, so its loudness
        // does not depend on where the listener stands.
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
}

platform::VoiceId OpenAlAudioDevice::StartVoice(const platform::AudioClip& clip,
                                                const platform::VoiceParams& params,
                                                float startTime) {
    Voice* free = nullptr;
    for (Voice& voice : voices_) {
        if (voice.id == 0) {
            free = &voice;
            break;
        }
    }
    // With the pool used up or an empty clip the answer is 0, the id that Find never matches, so
    // the caller may pass it on to the other methods.
    if (free == nullptr || clip.samples() == 0) {
        return 0;
    }
    free->id = next_id_++;
    free->paused = false;
    alSourcei(free->source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    Apply(*free, params);
    alSourcef(free->source, AL_SEC_OFFSET, std::clamp(startTime, 0.0f, clip.length()));
    if (listener_paused_) {
        alSourcePause(free->source);
    } else {
        alSourcePlay(free->source);
    }
    return free->id;
}

void OpenAlAudioDevice::SetVoiceParams(platform::VoiceId voice,
                                       const platform::VoiceParams& params) {
    if (Voice* found = Find(voice)) {
        Apply(*found, params);
    }
}

void OpenAlAudioDevice::SetVoicePaused(platform::VoiceId voice, bool paused) {
    if (Voice* found = Find(voice)) {
        found->paused = paused;
        // Resuming a voice while the listener is paused changes only its flag; SetListener looks
        // at that flag when the listener resumes.
        if (paused || listener_paused_) {
            alSourcePause(found->source);
        } else {
            alSourcePlay(found->source);
        }
    }
}

void OpenAlAudioDevice::SeekVoice(platform::VoiceId voice, float time) {
    if (Voice* found = Find(voice)) {
        alSourcef(found->source, AL_SEC_OFFSET, std::max(time, 0.0f));
    }
}

void OpenAlAudioDevice::StopVoice(platform::VoiceId voice) {
    if (Voice* found = Find(voice)) {
        alSourceStop(found->source);
        alSourcei(found->source, AL_BUFFER, 0);
        found->id = 0;
    }
}

void OpenAlAudioDevice::SetListener(const platform::ListenerParams& listener) {
    alListener3f(AL_POSITION, listener.position.x, listener.position.y, listener.position.z);
    const platform::Vector3 forward = listener.rotation * platform::Vector3::forward();
    const platform::Vector3 up = listener.rotation * platform::Vector3::up();
    // OpenAL is right-handed: our +z forward is its -z "at".
    const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, std::max(listener.volume, 0.0f));
    // The sources are touched only when the listener's pause changes, not at every update of its
    // position.
    if (listener.paused == listener_paused_) {
        return;
    }
    listener_paused_ = listener.paused;
    for (Voice& voice : voices_) {
        if (voice.id == 0 || voice.paused) {
            continue;
        }
        if (listener_paused_) {
            alSourcePause(voice.source);
        } else {
            ALint state = 0;
            alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
            // Playing a source that has run to its end would start it over, so only paused ones go
            // on.
            if (state == AL_PAUSED) {
                alSourcePlay(voice.source);
            }
        }
    }
}

}  // namespace desktop
