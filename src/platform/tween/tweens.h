#pragma once

#include <functional>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/tween/tween.h"

namespace platform {

class AudioSource;
class CanvasGroup;
class Graphic;
class Object;
class RectTransform;
class Rigidbody;
class Transform;

// How a rotation tween reaches its end.
enum class RotateMode {
    Fast,           // the shortest turn to the end rotation
    FastBeyond360,  // Euler angles run from start to end, so (0, 720, 0) turns twice
    WorldAxisAdd,   // the end is a turn added about the world axes
    LocalAxisAdd,   // the end is a turn added about the object's own axes
};

// Starting tweens, and finding them by target. Every tween here is bound to the
// component it animates: it dies silently (no callback) when that object is destroyed,
// and the by-target calls below reach it. The start value is read when the tween
// starts to play (after its delay). Eases default to OutQuad, except punches and jumps,
// which run on linear time (their shape is in the motion itself).
namespace Tweens {

// World position, whole or one axis.
Tween Move(Transform& target, Vector3 to, float duration);
Tween MoveX(Transform& target, float to, float duration);
Tween MoveY(Transform& target, float to, float duration);
Tween MoveZ(Transform& target, float to, float duration);
// Position in the parent's space.
Tween LocalMove(Transform& target, Vector3 to, float duration);
Tween LocalMoveX(Transform& target, float to, float duration);
Tween LocalMoveY(Transform& target, float to, float duration);
Tween LocalMoveZ(Transform& target, float to, float duration);
// World or local rotation to Euler angles in degrees (or by them, for the Add modes).
Tween Rotate(Transform& target, Vector3 toEuler, float duration,
             RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& target, Vector3 toEuler, float duration,
                  RotateMode mode = RotateMode::Fast);
// Local scale, whole, uniform or one axis.
Tween Scale(Transform& target, Vector3 to, float duration);
Tween Scale(Transform& target, float uniform, float duration);
Tween ScaleX(Transform& target, float to, float duration);
Tween ScaleY(Transform& target, float to, float duration);
Tween ScaleZ(Transform& target, float to, float duration);

// Carries the world position to `end` in `numJumps` hops rising `jumpPower` above the
// straight line from start to end.
Tween Jump(Transform& target, Vector3 end, float jumpPower, int numJumps, float duration);
// The same for a body, moved in the physics steps (MovePosition).
Tween Jump(Rigidbody& target, Vector3 end, float jumpPower, int numJumps, float duration);

// Shakes about the start value and returns to it: out to the full punch, back past the
// start by `elasticity` (0..1) of it, smaller each time; `vibrato` half swings a second.
// Rotation punches are Euler degrees about the object's own axes; position punches move
// the local position.
Tween PunchPosition(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchRotation(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchScale(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);

// Interface elements.
Tween AnchorPos(RectTransform& target, Vector2 to, float duration);
Tween AnchorPosX(RectTransform& target, float to, float duration);
Tween AnchorPosY(RectTransform& target, float to, float duration);
Tween SizeDelta(RectTransform& target, Vector2 to, float duration);
// Alpha only; the colour's red, green and blue stay what they are at each step.
Tween Fade(Graphic& target, float toAlpha, float duration);
Tween Fade(CanvasGroup& target, float toAlpha, float duration);

Tween FadeVolume(AudioSource& target, float toVolume, float duration);

// Any float: read once through `getter` when the tween starts, written through `setter`
// every step. It has no target unless given one with SetTarget.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration);

// Every tween whose target is `target`. Kill: `complete` jumps each to its end and runs
// its callback first. Complete: jumps each to its end; callbacks run only when asked.
// Both return how many tweens they reached.
int Kill(const Object& target, bool complete = false);
int Complete(const Object& target, bool withCallbacks = false);
bool IsTweening(const Object& target);
// Every tween of the current engine.
int KillAll(bool complete = false);

}  // namespace Tweens
}  // namespace platform
