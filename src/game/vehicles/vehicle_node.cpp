/*
 * Casts the tree's owner once on attaching, so derived nodes need only a null test.
 */
#include "game/vehicles/vehicle_node.h"

#include "game/vehicles/vehicle.h"

namespace qt {

void VehicleNode::OnAttach(BTNode& parent) {
    (void)parent;
    m_Vehicle = dynamic_cast<Vehicle*>(m_Owner);
}

}  // namespace qt
