#include "game/world/env_spawner.h"

namespace qt {
EnvSpawner* EnvSpawner::Instance = nullptr;
}  // namespace qt
