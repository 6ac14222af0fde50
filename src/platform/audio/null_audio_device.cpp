/*
 * Keeps just the state a caller can observe: the open flag, the voice counts and the last listener
 * sent. Voice parameters, pauses and seeks are dropped.
 */
#include "platform/audio/null_audio_device.h"

namespace platform {

bool NullAudioDevice::Open() {
    open_ = true;
    return true;
}

void NullAudioDevice::Close() {
    open_ = false;
    // The total of started voices and the next id carry on, so ids are not reused after reopening.
    live_voices_ = 0;
}

VoiceId NullAudioDevice::StartVoice(const AudioClip& clip, const VoiceParams& params,
                                    float startTime) {
    (void)clip;
    (void)params;
    (void)startTime;
    // A closed device answers 0, which is no voice: real ids start at 1 and StopVoice ignores 0.
    if (!open_) {
        return 0;
    }
    ++live_voices_;
    ++started_voices_;
    return next_voice_++;
}

void NullAudioDevice::SetVoiceParams(VoiceId voice, const VoiceParams& params) {
    (void)voice;
    (void)params;
}

void NullAudioDevice::SetVoicePaused(VoiceId voice, bool paused) {
    (void)voice;
    (void)paused;
}

void NullAudioDevice::SeekVoice(VoiceId voice, float time) {
    (void)voice;
    (void)time;
}

void NullAudioDevice::StopVoice(VoiceId voice) {
    // The id is not looked up, only counted. The second test keeps the count from going below zero
    // when a stop arrives after Close.
    if (voice != 0 && live_voices_ > 0) {
        --live_voices_;
    }
}

void NullAudioDevice::SetListener(const ListenerParams& listener) {
    listener_ = listener;
}

}  // namespace platform
