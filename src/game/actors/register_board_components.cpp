/*
 * Ties a template string to the Board type in the registry passed in.
 */
#include "game/actors/register_board_components.h"

#include "game/actors/board.h"
#include "platform/core/component_registry.h"

namespace qt {

void RegisterBoardComponents(platform::ComponentRegistry& registry) {
    registry.Add<Board>("Board");
}

}  // namespace qt
