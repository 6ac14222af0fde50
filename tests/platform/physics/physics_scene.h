#pragma once

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"

namespace physics_testing {

// What trigger notices a test saw, in order: "enter Car>Tile" is the car's object hearing
// that the tile's collider entered.
struct NoticeLog {
    std::vector<std::string> lines;

    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(lines);
        return taken;
    }
};

// Writes the trigger notices its object hears into a log that outlives the object.
class NoticeRecorder final : public platform::Component {
  public:
    explicit NoticeRecorder(NoticeLog& log) : log_(log) {}

    void OnTriggerEnter(platform::Collider& other) override { Write("enter", other); }
    void OnTriggerExit(platform::Collider& other) override { Write("exit", other); }

  private:
    void Write(const char* what, platform::Collider& other) {
        log_.lines.push_back(std::string(what) + " " + gameObject().name() + ">" +
                             other.gameObject().name());
    }

    NoticeLog& log_;
};

// An object at `position` with a box collider of `size`.
inline platform::BoxCollider& MakeBox(const std::string& name, platform::Vector3 position,
                                      platform::Vector3 size = platform::Vector3::one(),
                                      bool trigger = false) {
    platform::GameObject* object = platform::GameObject::Create(name);
    object->transform().set_position(position);
    auto& box = object->AddComponent<platform::BoxCollider>();
    box.set_size(size);
    box.set_isTrigger(trigger);
    return box;
}

}  // namespace physics_testing
