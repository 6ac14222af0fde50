// What particles cost a drawn frame: a camera over a lit cube with `systems` particle
// systems of about `particles` living particles each (the game has one exhaust a car, about
// fifteen particles each, and the level panel's spark of up to forty), stepped and drawn by
// the GL renderer offscreen at 720 x 1280 and finished, one frame an iteration. The
// (0, 0) case is the same frame without particles. Run it with LP_NUM_THREADS=2, and
// --benchmark_enable_random_interleaving=true so the cases take turns on a shared machine.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "backends/gl/offscreen_drawing.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/shader.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_DrawnParticles(benchmark::State& state) {
    const int systems = static_cast<int>(state.range(0));
    const int particles = static_cast<int>(state.range(1));
    platform::Engine engine;
    platform::InputFeed::SetScreenSize(720, 1280);
    std::string why;
    std::unique_ptr<gl::OffscreenDrawing> drawing = gl::OffscreenDrawing::Start(why);
    if (!drawing) {
        state.SkipWithError(why.c_str());
        return;
    }
    platform::GameObject* eye = platform::GameObject::Create("Main Camera");
    eye->transform().set_position({0, 0, -10});
    platform::Camera& camera = eye->AddComponent<platform::Camera>();
    camera.set_orthographic(true);
    camera.set_orthographicSize(5.0f);
    camera.set_clearFlags(platform::CameraClearFlags::SolidColor);

    platform::GameObject* cube = platform::GameObject::Create("Cube");
    cube->transform().set_localScale({4, 4, 4});
    cube->AddComponent<platform::MeshFilter>().set_sharedMesh(platform::Mesh::Builtin("Cube"));
    platform::Material material(platform::Shader::Find("Standard"));
    cube->AddComponent<platform::MeshRenderer>().set_sharedMaterial(&material);

    for (int i = 0; i < systems; ++i) {
        platform::GameObject* object = platform::GameObject::Create("Smoke");
        object->SetActive(false);
        object->transform().set_position(
            {static_cast<float>(i % 5) * 1.6f - 3.2f, static_cast<float>(i / 5) * 1.6f - 3.2f, -3});
        auto& smoke = object->AddComponent<platform::ParticleSystem>();
        smoke.main().startLifetime = 1.0f;
        smoke.main().startSpeed = 0.8f;
        smoke.main().startSize = 0.3f;
        smoke.main().maxParticles = particles;
        smoke.main().simulationSpace = platform::ParticleSystem::SimulationSpace::World;
        smoke.emission().rateOverTime = static_cast<float>(particles);
        smoke.shape().radius = 0.05f;
        smoke.colorOverLifetime() = {true, {1, 1, 1, 0.8f}, {1, 1, 1, 0}};
        object->SetActive(true);
    }
    constexpr float kFrame = 1.0f / 30.0f;
    for (int i = 0; i < 60; ++i) {  // the stores full, every program built
        engine.Step(kFrame);
    }
    drawing->renderer().Finish();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        engine.Step(kFrame);
        drawing->renderer().Finish();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["draw_calls"] = drawing->renderer().drawCallsLastFrame();
}

BENCHMARK(BM_DrawnParticles)
    ->Args({0, 0})
    ->Args({3, 40})
    ->Args({20, 100})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
