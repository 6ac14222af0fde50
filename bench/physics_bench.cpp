// Ray casts and physics steps on boards the size of a few levels.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/math/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace {

using namespace platform;

constexpr float kFrameTime = 1.0f / 30.0f;

BoxCollider& AddBox(Vector3 position, Vector3 size, float yaw, bool trigger) {
    GameObject* object = GameObject::Create("Box");
    object->transform().set_position(position);
    object->transform().set_rotation(Quaternion::Euler(0, yaw, 0));
    BoxCollider& box = object->AddComponent<BoxCollider>();
    box.set_size(size);
    box.set_isTrigger(trigger);
    return box;
}

// 500 tiles on a board five cells wide, some turned; rays come down from a camera above onto
// scattered points, as taps do.
void BM_RaycastAgainst500Boxes(benchmark::State& state) {
    Engine engine;
    Random::InitState(7);
    for (int i = 0; i < 500; ++i) {
        const float yaw = static_cast<float>(Random::Range(0, 4)) * 90.0f + 10.0f;
        AddBox({static_cast<float>(i % 5), 0, static_cast<float>(i / 5)}, {0.9f, 0.2f, 0.9f}, yaw,
               false);
    }
    std::vector<Ray> rays;
    for (int i = 0; i < 64; ++i) {
        const Vector3 target(Random::Range(0.0f, 4.0f), 0, Random::Range(0.0f, 99.0f));
        const Vector3 camera(2, 12, target.z - 6);
        rays.emplace_back(camera, target - camera);
    }
    engine.Step(kFrameTime);

    RaycastHit hits[8];
    // Warm up: the first casts size the query's scratch storage.
    for (const Ray& ray : rays) {
        Physics::Raycast(ray, hits, 8, 100.0f, Physics::kDefaultRaycastLayers);
    }
    std::size_t next = 0;
    int hitCount = 0;
    {
        // Scoped so that the counters set below are not counted as the cast's.
        bench_support::AllocationCounter allocations(state);
        for (auto _ : state) {
            hitCount +=
                Physics::Raycast(rays[next], hits, 8, 100.0f, Physics::kDefaultRaycastLayers);
            next = (next + 1) % rays.size();
            benchmark::DoNotOptimize(hits);
        }
    }
    state.counters["hits_per_ray"] =
        benchmark::Counter(static_cast<double>(hitCount) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RaycastAgainst500Boxes);

// 200 trigger volumes along a road, neighbours overlapping a little, and a few cars driving
// through them so that contacts begin and end every step.
void BM_PhysicsStep200Triggers(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 200; ++i) {
        AddBox({static_cast<float>(i % 5), 0, static_cast<float>(i / 5)}, {1.05f, 0.5f, 1.05f},
               0.0f, true);
    }
    std::vector<BoxCollider*> cars;
    for (int i = 0; i < 8; ++i) {
        cars.push_back(&AddBox({static_cast<float>(i % 5), 0.2f, static_cast<float>(i * 5)},
                               {0.4f, 0.3f, 0.8f}, 0.0f, false));
    }
    PhysicsWorld& world = engine.System<PhysicsWorld>();
    world.Step(kFrameTime);
    // Warm up: two full trips let every buffer reach its working size.
    float travelled = 0.0f;
    const auto drive = [&] {
        travelled += 0.25f;
        for (std::size_t i = 0; i < cars.size(); ++i) {
            const float z = static_cast<float>(i * 5) + travelled;
            cars[i]->transform().set_position(
                {static_cast<float>(i % 5), 0.2f, z - 40.0f * static_cast<float>(int(z / 40.0f))});
        }
        world.Step(kFrameTime);
    };
    for (int i = 0; i < 400; ++i) {
        drive();
    }

    {
        bench_support::AllocationCounter allocations(state);
        for (auto _ : state) {
            drive();
        }
    }
    state.counters["contacts"] = benchmark::Counter(static_cast<double>(world.contactCount()));
}
BENCHMARK(BM_PhysicsStep200Triggers);

}  // namespace
