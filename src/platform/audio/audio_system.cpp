/*
 * Drives the enabled sources through each frame and owns the device they sound on. Time advances
 * when input is polled; at the end of the frame clips are decoded, waiting voices start, and the
 * listener and placed sources are sent to the device. Sources and listeners are held as plain
 * pointers that register and remove themselves, so teardown must clear their pointers back to the
 * system.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace platform {
namespace {

// Enough for every source a level and its interface enable, so that enabling
// one in play does not grow the list.
constexpr std::size_t kExpectedSources = 64;

// Constant-time removal once found: the last entry fills the gap, so order is not kept. An item
// that is not listed changes nothing.
void SwapRemove(std::vector<AudioSource*>& items, AudioSource* item) {
    auto found = std::find(items.begin(), items.end(), item);
    if (found != items.end()) {
        *found = items.back();
        items.pop_back();
    }
}

}  // namespace

AudioSystem::AudioSystem() {
    sources_.reserve(kExpectedSources);
    listeners_.reserve(4);
}

AudioSystem::~AudioSystem() {
    DetachAll();
}

void AudioSystem::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::PollInput) {
        if (listener_paused_) {
            return;
        }
        const float delta = Time::deltaTime();
        // Advance must not add or remove sources, as that would invalidate this loop's iterators.
        for (AudioSource* source : sources_) {
            source->Advance(delta);
        }
    } else if (phase == FramePhase::EndOfFrame) {
        // Compressed clips decode a slice a frame, heard or not, so that a device
        // (or one attached later) finds them ready.
        AudioClip::DecodePending(AudioClip::kFramesDecodedPerFrame);
        // Runs after the decoding, so a clip completed in this frame gets its voice in the same
        // frame.
        for (AudioSource* source : sources_) {
            source->StartVoiceOnceLoaded();
        }
        if (device_ == nullptr) {
            return;
        }
        PushListener();
        // Placed sources follow their objects.
        for (AudioSource* source : sources_) {
            // Unplaced sources need no update here, because their setters already push each
            // change.
            if (source->spatial_blend_ > 0.0f) {
                source->PushParams();
            }
        }
    }
}

void AudioSystem::OnShutdown() {
    DetachAll();
}

bool AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    if (device_ != nullptr) {
        device_->Close();
        device_.reset();
    }
    bool opened = true;
    if (device != nullptr) {
        if (device->Open()) {
            device_ = std::move(device);
        } else {
            Log::Warning("Audio device did not open; the game goes on without sound");
            opened = false;
        }
    }
    // Done even when there is no new device or it failed to open, since the sources still hold
    // voice ids of the closed one.
    for (AudioSource* source : sources_) {
        source->ReattachVoices(device_.get());
    }
    if (device_ != nullptr) {
        PushListener();
    }
    return opened;
}

std::unique_ptr<AudioDevice> AudioSystem::TakeDevice() {
    for (AudioSource* source : sources_) {
        source->ReattachVoices(nullptr);
    }
    // The move leaves device_ null, so DetachAll will not close the device; that is now up to the
    // caller.
    return std::move(device_);
}

void AudioSystem::set_listenerPaused(bool paused) {
    listener_paused_ = paused;
    if (device_ != nullptr) {
        PushListener();
    }
}

void AudioSystem::set_listenerVolume(float volume) {
    // NaN fails the comparison and gives 0; 1.5 gives 1.
    listener_volume_ = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
    if (device_ != nullptr) {
        PushListener();
    }
}

void AudioSystem::AddSource(AudioSource& source) {
    source.system_ = this;
    sources_.push_back(&source);
}

void AudioSystem::RemoveSource(AudioSource& source) {
    SwapRemove(sources_, &source);
    source.DetachFromSystem();
}

void AudioSystem::AddListener(AudioListener& listener) {
    listener.system_ = this;
    listeners_.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    // Kept in order: the first listener enabled is the one heard from.
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener),
                     listeners_.end());
    listener.system_ = nullptr;
}

// Needs a device, which callers check first. With no listener enabled, sound is heard from the
// default position and rotation, and volume and pause still apply.
void AudioSystem::PushListener() {
    ListenerParams params;
    params.volume = listener_volume_;
    params.paused = listener_paused_;
    if (!listeners_.empty()) {
        params.position = listeners_.front()->transform().position();
        params.rotation = listeners_.front()->transform().rotation();
    }
    device_->SetListener(params);
}

// Reached from OnShutdown and again from the destructor; the second run finds empty lists and no
// device. Clearing the back pointers keeps objects that outlive the system from calling into it.
void AudioSystem::DetachAll() {
    for (AudioSource* source : sources_) {
        source->DetachFromSystem();
    }
    sources_.clear();
    for (AudioListener* listener : listeners_) {
        listener->system_ = nullptr;
    }
    listeners_.clear();
    if (device_ != nullptr) {
        device_->Close();
        device_.reset();
    }
}

}  // namespace platform
