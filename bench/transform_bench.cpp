// World placement of an object four levels below the root of its tree.

#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

// Times reading the world position of the last object in a chain of parented transforms. The chain
// is built once, before timing starts, and nothing moves between iterations, so the loop measures
// repeated reads of an unchanged tree.
void BM_WorldPositionFourDeep(benchmark::State& state) {
    platform::Engine engine;
    platform::GameObject* root = platform::GameObject::Create("Root");
    platform::Transform* parent = &root->transform();
    root->transform().set_localEulerAngles({0, 30, 0});
    // Depth runs from 1 to 3, so the root and three children make four objects. The x angle grows
    // with depth: 10, 20, then 30.
    for (int depth = 1; depth < 4; ++depth) {
        platform::GameObject* child = platform::GameObject::Create("Child");
        child->transform().SetParent(parent, false);
        child->transform().set_localPosition({1.0f, 0.5f, 2.0f});
        child->transform().set_localEulerAngles({10.0f * static_cast<float>(depth), 45, 0});
        // Scales multiply down the chain: the last child's offset is stretched by its two scaled
        // parents, 1.1 * 1.1 = 1.21.
        child->transform().set_localScale({1.1f, 1.1f, 1.1f});
        parent = &child->transform();
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(parent->position());
    }
}
BENCHMARK(BM_WorldPositionFourDeep);

void BM_WorldRotationFourDeep(benchmark::State& state) {
    platform::Engine engine;
    platform::GameObject* root = platform::GameObject::Create("Root");
    platform::Transform* parent = &root->transform();
    for (int depth = 1; depth < 4; ++depth) {
        platform::GameObject* child = platform::GameObject::Create("Child");
        child->transform().SetParent(parent, false);
        // Position and scale are left untouched here, so the children differ from their parents by
        // rotation alone.
        child->transform().set_localEulerAngles({5, 90, 0});
        parent = &child->transform();
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(parent->rotation());
    }
}
BENCHMARK(BM_WorldRotationFourDeep);

}  // namespace
