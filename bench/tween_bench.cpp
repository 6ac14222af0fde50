// The tween update: a frame of 1000 running tweens, and a frame in which tweens end and
// new ones take their pool slots. Both should allocate nothing once warm.

#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween_runner.h"
#include "platform/tween/tweens.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// A mix of the kinds the game runs: moves, heights, scales, turns, fades of a value.
void StartMixedTweens(std::vector<platform::GameObject*>& objects, std::vector<float>& values,
                      int count) {
    using namespace platform;
    const AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    for (int i = 0; i < count; ++i) {
        GameObject* object = GameObject::Create("Tweened");
        objects.push_back(object);
        Transform& transform = object->transform();
        Tween tween;
        switch (i % 5) {
            case 0:
                tween = Tweens::Move(transform, {1, 2, 3}, 1.0f);
                break;
            case 1:
                tween = Tweens::MoveY(transform, -0.2f, 0.2f);
                break;
            case 2:
                tween = Tweens::Scale(transform, 1.4f, 0.4f).SetEase(curve);
                break;
            case 3:
                tween = Tweens::Rotate(transform, {0, 90, 0}, 0.25f);
                break;
            default: {
                float* value = &values[static_cast<std::size_t>(i)];
                tween = Tweens::To([value] { return *value; }, [value](float v) { *value = v; },
                                   1.0f, 0.3f)
                            .SetTarget(transform);
                break;
            }
        }
        tween.SetLoops(-1, LoopType::Yoyo);
    }
}

void BM_TweenUpdate1000(benchmark::State& state) {
    platform::Engine engine;
    platform::TweenRunner& runner = platform::TweenRunner::Get();
    std::vector<platform::GameObject*> objects;
    std::vector<float> values(1000, 0.0f);
    StartMixedTweens(objects, values, 1000);
    runner.Update(kFrame, kFrame);  // warm: start values captured
    state.counters["tweens"] = static_cast<double>(runner.ActiveCount());
    bench_support::AllocationCounter allocations(state);
    for (auto _ : state) {
        runner.Update(kFrame, kFrame);
    }
}
BENCHMARK(BM_TweenUpdate1000);

// Every frame ten short tweens end and ten new ones start, as tile presses do.
void BM_TweenChurn(benchmark::State& state) {
    platform::Engine engine;
    platform::TweenRunner& runner = platform::TweenRunner::Get();
    std::vector<platform::Transform*> tiles;
    for (int i = 0; i < 10; ++i) {
        tiles.push_back(&platform::GameObject::Create("Tile")->transform());
    }
    int completions = 0;
    const auto startPresses = [&] {
        for (platform::Transform* tile : tiles) {
            platform::Tweens::MoveY(*tile, -0.2f, 0).OnComplete([&completions] { ++completions; });
        }
    };
    startPresses();
    runner.Update(kFrame, kFrame);
    bench_support::AllocationCounter allocations(state);
    for (auto _ : state) {
        startPresses();
        runner.Update(kFrame, kFrame);
    }
    benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_TweenChurn);

}  // namespace
