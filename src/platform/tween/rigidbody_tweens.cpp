#include "platform/physics/rigidbody.h"
#include "platform/tween/tween_drivers.h"
#include "platform/tween/tweens.h"

namespace platform::Tweens {
namespace {

using namespace tween_detail;

// Moves through the physics step, so that the body's triggers see the motion.
struct BodyPosition {
    using Target = Rigidbody;
    static Vector4 Get(const Rigidbody& target) { return Vector4(target.position()); }
    static void Set(Rigidbody& target, Vector4 value) { target.MovePosition(value.ToVector3()); }
};

}  // namespace

Tween Jump(Rigidbody& target, Vector3 end, float jumpPower, int numJumps, float duration) {
    return StartJump(JumpDriver<BodyPosition>::kDriver, target, end, jumpPower, numJumps, duration);
}

}  // namespace platform::Tweens
