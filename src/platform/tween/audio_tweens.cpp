/*
 * Fades an audio source's volume as a one-component tween: Volume carries it in the x of a
 * Vector4, and the kAxisX mask given to StartTween picks that same component.
 */
#include "platform/audio/audio_source.h"
#include "platform/tween/tween_drivers.h"
#include "platform/tween/tweens.h"

namespace platform::Tweens {
namespace {

using namespace tween_detail;

struct Volume {
    using Target = AudioSource;
    static Vector4 Get(const AudioSource& target) { return {target.volume(), 0, 0, 0}; }
    static void Set(AudioSource& target, Vector4 value) { target.set_volume(value.x); }
};

}  // namespace

Tween FadeVolume(AudioSource& target, float toVolume, float duration) {
    return StartTween(ValueDriver<Volume>::kDriver, target, {toVolume, 0, 0, 0}, kAxisX, duration);
}

}  // namespace platform::Tweens
