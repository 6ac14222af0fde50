/*
 * Plays one main clip and up to eight one-shots for a scene object, keeping their time itself and
 * treating the device as an output that may be absent. Advance moves the clocks and ends what has
 * run out; the device is only told of starts, seeks, pauses, stops and changed parameters. A voice
 * id of 0 means nothing sounds on a device, so a source can be playing without a voice. One paused
 * flag holds the clip and the one-shots together.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/component_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace platform {
namespace {

// Clamps into [low, high]; NaN reads as `low`.
float ClampOrLow(float value, float low, float high) {
    // Negated on purpose: a comparison with NaN is false, so testing value < low would let NaN
    // through.
    if (!(value >= low)) {
        return low;
    }
    return std::min(value, high);
}

}  // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    // Stop has to come before RemoveSource, which clears system_ and with it the way to the device
    // that must end the voices.
    if (system_ != nullptr) {
        Stop();
        system_->RemoveSource(*this);
    }
}

void AudioSource::set_clip(AudioClip* clip) {
    if (clip == clip_.get()) {
        return;
    }
    // Only the clip is stopped; one-shots do not depend on clip_ and play on.
    StopClip();
    clip_ = Ref<AudioClip>(clip);
}

void AudioSource::set_volume(float volume) {
    volume_ = ClampOrLow(volume, 0.0f, 1.0f);
    PushParams();
}

void AudioSource::set_pitch(float pitch) {
    // std::clamp would pass NaN on, so it is caught first. The sign is kept here, and Advance
    // takes the magnitude.
    pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, -3.0f, 3.0f);
    PushParams();
}

void AudioSource::set_loop(bool loop) {
    loop_ = loop;
    PushParams();
}

void AudioSource::set_mute(bool mute) {
    mute_ = mute;
    PushParams();
}

void AudioSource::set_spatialBlend(float blend) {
    spatial_blend_ = ClampOrLow(blend, 0.0f, 1.0f);
    PushParams();
}

bool AudioSource::isPlaying() const {
    return !paused_ && (playing_ || AnyOneShot());
}

void AudioSource::set_time(float seconds) {
    const AudioClip* current = clip_.get();
    if (current == nullptr) {
        return;
    }
    time_ = ClampOrLow(seconds, 0.0f, current->length());
    // A clip still waiting for its samples has no voice; StartClipVoice later picks the new
    // position up from time_.
    if (voice_ != 0) {
        Device()->SeekVoice(voice_, time_);
    }
}

void AudioSource::Play() {
    if (system_ == nullptr) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    // Ends the old voice before StartClipVoice overwrites voice_, or nothing could stop it any
    // more.
    StopClip();
    // Play on a paused source restarts its clip and lets held one-shots go on.
    paused_ = false;
    AudioDevice* device = Device();
    if (device != nullptr) {
        for (OneShot& shot : one_shots_) {
            if (shot.voice != 0) {
                device->SetVoicePaused(shot.voice, false);
            }
        }
    }
    AudioClip* current = clip_.get();
    if (current == nullptr) {
        return;
    }
    // Both fields are set before StartClipVoice, which needs playing_ and starts at time_. They
    // are set without a device too, so that the clip still runs its length in silence.
    playing_ = true;
    time_ = 0.0f;
    StartClipVoice(device);
}

// Shared by Play, a device change and the end of decoding. voice_ must be 0 on entry, since a new
// id replaces it without a stop.
void AudioSource::StartClipVoice(AudioDevice* device) {
    const AudioClip* current = clip_.get();
    waiting_for_samples_ = false;
    if (device == nullptr || current == nullptr || !playing_) {
        return;
    }
    if (!current->loaded()) {
        // The audio system starts the voice, this far into the clip, once it is decoded.
        waiting_for_samples_ = true;
        return;
    }
    voice_ = device->StartVoice(*current, ParamsFor(1.0f, loop_), time_);
    // Play has cleared the pause, but a device change or finished decoding can reach a paused
    // source, whose new voice must be held as well.
    if (paused_ && voice_ != 0) {
        device->SetVoicePaused(voice_, true);
    }
}

// time_ runs on while the samples are awaited: if decoding ends 0.5 seconds after Play at pitch 1,
// the voice starts 0.5 seconds in.
void AudioSource::StartVoiceOnceLoaded() {
    if (waiting_for_samples_ && clip_ && clip_->loaded()) {
        StartClipVoice(Device());
    }
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (clip == nullptr) {
        Log::Warning("PlayOneShot was called without a clip");
        return;
    }
    if (system_ == nullptr) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    // A full set of one-shots gives up the one closest to its end.
    OneShot* slot = &one_shots_[0];
    for (OneShot& shot : one_shots_) {
        if (!shot.active) {
            slot = &shot;
            break;
        }
        // With every slot busy and 3.0, 0.4 and 2.0 seconds among those left, the 0.4 one is
        // replaced if it is the lowest. One pitch applies to them all, so the order by clip
        // seconds is also the order of ending.
        if (shot.remaining < slot->remaining) {
            slot = &shot;
        }
    }
    StopOneShot(*slot);
    // A one-shot is heard now or never.
    clip->LoadAudioData();
    slot->active = true;
    // The slot keeps the length and not the clip, so its countdown needs nothing from the clip
    // afterwards.
    slot->remaining = clip->length();
    // Negative and NaN scales become 0; there is no upper limit, so volume 0.5 with scale 2 gives
    // 1.
    slot->volumeScale = std::max(0.0f, volumeScale);
    if (AudioDevice* device = Device()) {
        slot->voice = device->StartVoice(*clip, ParamsFor(slot->volumeScale, false), 0.0f);
        if (paused_ && slot->voice != 0) {
            device->SetVoicePaused(slot->voice, true);
        }
    }
}

void AudioSource::Pause() {
    // Pausing with nothing to hold must not set the flag, or a one-shot played later would start
    // out held.
    if (paused_ || !(playing_ || AnyOneShot())) {
        return;
    }
    paused_ = true;
    if (AudioDevice* device = Device()) {
        if (voice_ != 0) {
            device->SetVoicePaused(voice_, true);
        }
        for (OneShot& shot : one_shots_) {
            if (shot.voice != 0) {
                device->SetVoicePaused(shot.voice, true);
            }
        }
    }
}

void AudioSource::UnPause() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    if (AudioDevice* device = Device()) {
        if (voice_ != 0) {
            device->SetVoicePaused(voice_, false);
        }
        for (OneShot& shot : one_shots_) {
            if (shot.voice != 0) {
                device->SetVoicePaused(shot.voice, false);
            }
        }
    }
}

void AudioSource::Stop() {
    StopClip();
    for (OneShot& shot : one_shots_) {
        StopOneShot(shot);
    }
    paused_ = false;
}

void AudioSource::Configure(const ComponentSettings& settings) {
    const std::string path = settings.String("clip");
    if (!path.empty()) {
        AudioClip* loaded = Resources::Load<AudioClip>(path);
        if (loaded == nullptr) {
            Log::Warning(settings.source() + ": AudioSource clip \"" + path +
                         "\" is not an audio clip; the source stays silent");
        }
        set_clip(loaded);
    }
    // The setters apply the same clamps as for calls from code, and on a source not yet attached
    // they send nothing to a device.
    set_volume(settings.Float("volume", volume_));
    set_pitch(settings.Float("pitch", pitch_));
    set_loop(settings.Bool("loop", loop_));
    set_mute(settings.Bool("mute", mute_));
    set_playOnAwake(settings.Bool("playOnAwake", play_on_awake_));
    set_spatialBlend(settings.Float("spatialBlend", spatial_blend_));
}

void AudioSource::OnEnable() {
    // AddSource does not look for duplicates; a source listed twice would advance twice a frame.
    if (system_ == nullptr) {
        Engine::Current().System<AudioSystem>().AddSource(*this);
    }
    if (play_on_awake_ && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
    if (system_ != nullptr) {
        system_->RemoveSource(*this);
    }
}

void AudioSource::Advance(float deltaSeconds) {
    if (paused_) {
        return;
    }
    // Clocks count clip seconds: a 0.5 second frame at pitch 2 or -2 uses up 1 second of sound,
    // and at pitch 0 time stands still.
    const float clipSeconds = deltaSeconds * std::fabs(pitch_);
    if (playing_) {
        const AudioClip* current = clip_.get();
        const float length = current != nullptr ? current->length() : 0.0f;
        time_ += clipSeconds;
        if (current == nullptr) {
            StopClip();
        } else if (time_ >= length) {
            if (loop_ && length > 0.0f) {
                // The remainder keeps the overshoot: 5.5 seconds into a 2 second loop becomes 1.5.
                // The voice is not sought, as it was started with the loop flag. A zero length is
                // kept out because fmod would return NaN.
                time_ = std::fmod(time_, length);
            } else {
                StopClip();
            }
        }
    }
    for (OneShot& shot : one_shots_) {
        if (shot.active) {
            shot.remaining -= clipSeconds;
            if (shot.remaining <= 0.0f) {
                StopOneShot(shot);
            }
        }
    }
}

// The ids are dropped without StopVoice because they belong to the old device and could name other
// voices on the new one.
void AudioSource::ReattachVoices(AudioDevice* device) {
    voice_ = 0;
    for (OneShot& shot : one_shots_) {
        // A one-shot is short; it finishes in silence rather than restart midway.
        shot.voice = 0;
    }
    StartClipVoice(device);
}

void AudioSource::DetachFromSystem() {
    voice_ = 0;
    for (OneShot& shot : one_shots_) {
        shot.voice = 0;
    }
    system_ = nullptr;
}

void AudioSource::PushParams() {
    AudioDevice* device = Device();
    if (device == nullptr) {
        return;
    }
    if (voice_ != 0) {
        device->SetVoiceParams(voice_, ParamsFor(1.0f, loop_));
    }
    for (const OneShot& shot : one_shots_) {
        if (shot.voice != 0) {
            device->SetVoiceParams(shot.voice, ParamsFor(shot.volumeScale, false));
        }
    }
}

AudioDevice* AudioSource::Device() const {
    return system_ != nullptr ? system_->device() : nullptr;
}

VoiceParams AudioSource::ParamsFor(float volumeScale, bool loop) const {
    VoiceParams params;
    // Muting sends volume 0 and keeps the voice, so unmuting is heard at the right place in the
    // clip.
    params.volume = mute_ ? 0.0f : volume_ * volumeScale;
    params.pitch = pitch_;
    params.loop = loop;
    params.spatialBlend = spatial_blend_;
    params.position = transform().position();
    return params;
}

// Leaves paused_ alone, since that flag also holds the one-shots; callers that end the pause clear
// it themselves.
void AudioSource::StopClip() {
    waiting_for_samples_ = false;
    if (voice_ != 0) {
        if (AudioDevice* device = Device()) {
            device->StopVoice(voice_);
        }
        voice_ = 0;
    }
    playing_ = false;
    time_ = 0.0f;
}

void AudioSource::StopOneShot(OneShot& shot) {
    if (shot.voice != 0) {
        if (AudioDevice* device = Device()) {
            device->StopVoice(shot.voice);
        }
    }
    // The whole slot is reset even without a device, which also marks it free for PlayOneShot.
    shot = OneShot{};
}

bool AudioSource::AnyOneShot() const {
    return std::any_of(one_shots_.begin(), one_shots_.end(),
                       [](const OneShot& shot) { return shot.active; });
}

}  // namespace platform
