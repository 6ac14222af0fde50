#pragma once

#include "game/behaviour/bb_key.h"
#include "game/behaviour/blackboard.h"
#include "game/behaviour/bt_node.h"
#include "platform/core/component.h"
#include "platform/math/vector3.h"

namespace qt {

// Base of every object on a level board that has behaviour: a component with a blackboard
// and a behaviour tree under a plain root node. The level drives it: Init once when the
// level is assembled, UpdatePose after Init and on every restart, OnUpdate every frame
// while its level is the active one.
class Actor : public platform::Component {
  public:
    Actor();
    ~Actor() override;

    // Places the actor in the world.
    virtual void SetPosition(platform::Vector3 position);

    // Sets the root's owner, then lets the actor build its tree.
    void Init();
    // Stops the tree (every selector's current node is aborted), then resets the pose.
    void UpdatePose();
    void OnUpdate();

    template <class T>
    T& GetBBValue(BBKey key) {
        return m_Blackboard.Get<T>(key);
    }

  protected:
    // Concrete actors build their tree under m_RootNode here.
    virtual void OnInit() {}
    // Concrete actors reset their blackboard keys and their pose here.
    virtual void OnUpdatePose() {}

    Blackboard m_Blackboard;
    BTNode m_RootNode;

  private:
    friend class BTNode;
};

}  // namespace qt
