/*
 * Each object takes the first hold on its liveness block; whichever hold is dropped last, the
 * object's or a handle's, deletes the block.
 */
#include "platform/core/object.h"

namespace platform {
namespace {
std::uint64_t next_instance_id = 1;
}

Object::Object() : liveness_(new Liveness), instance_id_(next_instance_id++) {}

Object::~Object() {
    liveness_->alive = false;
    if (--liveness_->handles == 0) {
        delete liveness_;
    }
}

}  // namespace platform
