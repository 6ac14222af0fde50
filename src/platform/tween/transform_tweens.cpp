/*
 * Starts tweens on a Transform's position, rotation and scale. Small accessor structs read and
 * write one property each, and the drivers built on them turn progress into writes. The public
 * functions choose a driver and leave the set-up to shared helpers, which return the tween's
 * handle. In the rotation drivers Capture has to run before Apply, because Apply works each value
 * out from the captured start and not from the last written one.
 */
#include "platform/core/transform.h"
#include "platform/tween/tween_drivers.h"
#include "platform/tween/tweens.h"

namespace platform::Tweens {
namespace {

using namespace tween_detail;

// Positions are widened to Vector4 on reading and narrowed on writing, since that is the value
// type the tween state and the drivers share.
struct WorldPosition {
    using Target = Transform;
    static Vector4 Get(const Transform& target) { return Vector4(target.position()); }
    static void Set(Transform& target, Vector4 value) { target.set_position(value.ToVector3()); }
};

// Relative to the parent, so a tween through this accessor moves along with a moving parent.
struct LocalPosition {
    using Target = Transform;
    static Vector4 Get(const Transform& target) { return Vector4(target.localPosition()); }
    static void Set(Transform& target, Vector4 value) {
        target.set_localPosition(value.ToVector3());
    }
};

struct LocalScale {
    using Target = Transform;
    static Vector4 Get(const Transform& target) { return Vector4(target.localScale()); }
    static void Set(Transform& target, Vector4 value) { target.set_localScale(value.ToVector3()); }
};

// Works in quaternions for RotationDriver, which names Transform itself, so there is no Target
// alias here.
struct WorldRotation {
    static Quaternion Get(const Transform& target) { return target.rotation(); }
    static void Set(Transform& target, Quaternion value) { target.set_rotation(value); }
};

struct LocalRotation {
    static Quaternion Get(const Transform& target) { return target.localRotation(); }
    static void Set(Transform& target, Quaternion value) { target.set_localRotation(value); }
};

// `Space` chooses world or local rotation, and the state's mode chooses the path: Fast goes
// between two orientations, FastBeyond360 blends the angles themselves, and the two add modes lay
// a growing turn over the start.
template <class Space>
struct RotationDriver {
    static void Capture(TweenState& state) {
        state.rotation_from = Space::Get(state.Target<Transform>());
        const Vector3 startEuler = state.rotation_from.eulerAngles();
        // A relative end adds to the start angles: from 30 degrees about y, an offset of 90 ends
        // at 120. Only the first two modes use `end`.
        const Vector3 end =
            state.relative ? startEuler + state.to.ToVector3() : state.to.ToVector3();
        switch (static_cast<RotateMode>(state.mode)) {
            case RotateMode::Fast:
                state.rotation_to = Quaternion::Euler(end);
                break;
            case RotateMode::FastBeyond360:
                // Overwrites the caller's angles with absolute ones for Apply. A second Capture of
                // a relative tween would therefore add the start angles twice.
                state.from = Vector4(startEuler);
                state.to = Vector4(end);
                break;
            case RotateMode::WorldAxisAdd:
            case RotateMode::LocalAxisAdd:
                // Nothing to prepare: `to` is already the turn to add, with or without the
                // relative flag.
                break;
        }
    }
    static void Apply(TweenState& state, float progress) {
        Quaternion rotation;
        switch (static_cast<RotateMode>(state.mode)) {
            case RotateMode::Fast:
                // At exactly 1 the stored end is written, free of slerp rounding. The unclamped
                // slerp lets eases that leave 0..1, such as Back and Elastic, swing past either
                // end.
                rotation = progress == 1.0f ? state.rotation_to
                                            : Quaternion::SlerpUnclamped(
                                                  state.rotation_from, state.rotation_to, progress);
                break;
            case RotateMode::FastBeyond360: {
                Vector3 euler;
                for (int axis = 0; axis < 3; ++axis) {
                    // Blending angles keeps whole turns: 0 to 720 spins twice, while as
                    // quaternions both ends would be the same orientation.
                    euler[axis] = Blend(state.from[axis], state.to[axis], progress, state.snapping);
                }
                rotation = Quaternion::Euler(euler);
                break;
            }
            case RotateMode::WorldAxisAdd:
                // With the turn on the left it goes about the fixed axes of the space. Scaling the
                // angles before the conversion keeps turns beyond 360 degrees.
                rotation = Quaternion::Euler(state.to.ToVector3() * progress) * state.rotation_from;
                break;
            case RotateMode::LocalAxisAdd:
                // With the turn on the right it goes about the object's own axes as they stood at
                // the start.
                rotation = state.rotation_from * Quaternion::Euler(state.to.ToVector3() * progress);
                break;
        }
        Space::Set(state.Target<Transform>(), rotation);
    }
    static constexpr TweenDriver kDriver{&Capture, &Apply};
};

// Punches of rotation turn about the object's own axes from where it stood.
struct PunchRotationDriver {
    static void Capture(TweenState& state) {
        state.rotation_from = state.Target<Transform>().localRotation();
    }
    static void Apply(TweenState& state, float progress) {
        const float wave = PunchWave(progress, state.count, state.strength);
        Transform& target = state.Target<Transform>();
        // A wave of exactly 0 writes the captured rotation back unchanged, without the rounding of
        // a quaternion product.
        target.set_localRotation(wave == 0.0f ? state.rotation_from
                                              : state.rotation_from *
                                                    Quaternion::Euler(state.to.ToVector3() * wave));
    }
    static constexpr TweenDriver kDriver{&Capture, &Apply};
};

// Fills in the state by hand because the mode must travel with the angles. The start rotation is
// not read here but in the driver's Capture.
Tween Rotation(const TweenDriver& driver, Transform& target, Vector3 toEuler, float duration,
               RotateMode mode) {
    TweenRunner& runner = TweenRunner::Get();
    TweenState& state = runner.Start(driver, &target, duration);
    state.to = Vector4(toEuler);
    state.axes = kAxesXYZ;
    state.mode = static_cast<int>(mode);
    return runner.HandleOf(state);
}

// Shared by the position, rotation and scale punches. Here `to` holds the size of the swing and
// not a value to end on.
Tween Punch(const TweenDriver& driver, Transform& target, Vector3 punch, float duration,
            int vibrato, float elasticity) {
    TweenRunner& runner = TweenRunner::Get();
    TweenState& state = runner.Start(driver, &target, duration);
    state.to = Vector4(punch);
    state.axes = kAxesXYZ;
    state.count = PunchSwings(vibrato, duration);
    // Elasticity is held to 0..1, so 1.5 acts like 1.
    state.strength = Mathf::Clamp01(elasticity);
    // Replaces the default ease so that progress reaches the punch evenly over time; an uneven one
    // would squeeze some swings and stretch others. A later SetEase still overrides it.
    state.ease = Ease::Linear;
    return runner.HandleOf(state);
}

// Only end[axis] is filled in, and the mask names that one component: axis 1 gives 1 << 1 = 2. The
// axis must be 0, 1 or 2, as the properties here have three components.
Tween OnAxis(const TweenDriver& driver, Transform& target, int axis, float to, float duration) {
    Vector4 end;
    end[axis] = to;
    return StartTween(driver, target, end, static_cast<std::uint8_t>(1u << axis), duration);
}

}  // namespace

Tween Move(Transform& target, Vector3 to, float duration) {
    return StartTween(ValueDriver<WorldPosition>::kDriver, target, Vector4(to), kAxesXYZ, duration);
}
Tween MoveX(Transform& target, float to, float duration) {
    return OnAxis(ValueDriver<WorldPosition>::kDriver, target, 0, to, duration);
}
Tween MoveY(Transform& target, float to, float duration) {
    return OnAxis(ValueDriver<WorldPosition>::kDriver, target, 1, to, duration);
}
Tween MoveZ(Transform& target, float to, float duration) {
    return OnAxis(ValueDriver<WorldPosition>::kDriver, target, 2, to, duration);
}

Tween LocalMove(Transform& target, Vector3 to, float duration) {
    return StartTween(ValueDriver<LocalPosition>::kDriver, target, Vector4(to), kAxesXYZ, duration);
}
Tween LocalMoveX(Transform& target, float to, float duration) {
    return OnAxis(ValueDriver<LocalPosition>::kDriver, target, 0, to, duration);
}
Tween LocalMoveY(Transform& target, float to, float duration) {
    return OnAxis(ValueDriver<LocalPosition>::kDriver, target, 1, to, duration);
}
Tween LocalMoveZ(Transform& target, float to, float duration) {
    return OnAxis(ValueDriver<LocalPosition>::kDriver, target, 2, to, duration);
}

// `toEuler` is the end orientation in the Fast modes, or an offset to it when the tween is
// relative; in the add modes it is the turn itself.
Tween Rotate(Transform& target, Vector3 toEuler, float duration, RotateMode mode) {
    return Rotation(RotationDriver<WorldRotation>::kDriver, target, toEuler, duration, mode);
}
Tween LocalRotate(Transform& target, Vector3 toEuler, float duration, RotateMode mode) {
    return Rotation(RotationDriver<LocalRotation>::kDriver, target, toEuler, duration, mode);
}

Tween Scale(Transform& target, Vector3 to, float duration) {
    return StartTween(ValueDriver<LocalScale>::kDriver, target, Vector4(to), kAxesXYZ, duration);
}
// Becomes a three-axis tween, so an object scaled unevenly at the start ends with equal scales.
Tween Scale(Transform& target, float uniform, float duration) {
    return Scale(target, Vector3(uniform, uniform, uniform), duration);
}
Tween ScaleX(Transform& target, float to, float duration) {
    return OnAxis(ValueDriver<LocalScale>::kDriver, target, 0, to, duration);
}
Tween ScaleY(Transform& target, float to, float duration) {
    return OnAxis(ValueDriver<LocalScale>::kDriver, target, 1, to, duration);
}
Tween ScaleZ(Transform& target, float to, float duration) {
    return OnAxis(ValueDriver<LocalScale>::kDriver, target, 2, to, duration);
}

// Goes through the world position, so `end` is a world point even for an object with a parent.
Tween Jump(Transform& target, Vector3 end, float jumpPower, int numJumps, float duration) {
    return StartJump(JumpDriver<WorldPosition>::kDriver, target, end, jumpPower, numJumps,
                     duration);
}

// Punches the local position, so the offset is measured along the parent's axes.
Tween PunchPosition(Transform& target, Vector3 punch, float duration, int vibrato,
                    float elasticity) {
    return Punch(PunchDriver<LocalPosition>::kDriver, target, punch, duration, vibrato, elasticity);
}
Tween PunchRotation(Transform& target, Vector3 punch, float duration, int vibrato,
                    float elasticity) {
    return Punch(PunchRotationDriver::kDriver, target, punch, duration, vibrato, elasticity);
}
Tween PunchScale(Transform& target, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(PunchDriver<LocalScale>::kDriver, target, punch, duration, vibrato, elasticity);
}

}  // namespace platform::Tweens
