// Decoding the compressed assets without a long frame: the level photographs
// (JPEG, read ahead one a frame) and the music (Ogg Vorbis, a slice a frame).
//
//   BM_DecodePhotograph/0, /1   one level photograph through the picture loader, from PNG
//                               and from JPEG (what a frame that decodes one pays)
//   BM_MusicDecodeSlices        the music decoded slice by slice as the frames do it:
//                               worst_slice_ms, median_slice_ms, slices, and whole_ms, the
//                               time of all slices together (what one frame would pay
//                               without slicing)
//   BM_FramesAfterStart         the first 60 frames of the game, while photographs and
//                               music decode: worst_frame_ms (the first frame, which builds
//                               the scene, left out), median_frame_ms
//   BM_LevelListOpens           level 1 played to its panel, then the level list: the 30
//                               frames after it opens, level 2's photograph newly shown:
//                               worst_frame_ms, median_frame_ms
// Run: build/release/bench/qt_bench --benchmark_filter='Photograph|Music|FramesAfter|LevelList'
//      --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "bench_game.h"
#include "game/app/context.h"
#include "game/app/game_app.h"
#include "game/app/level_select_states.h"
#include "game/app/scene_states.h"
#include "game/app/singleton_provider.h"
#include "game/world/game_level.h"
#include "game/world/game_scene.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_loaders.h"
#include "platform/core/input.h"
#include "platform/render/camera.h"
#include "platform/render/texture2d.h"
#include "testing/shipped_play_through.h"
#include "testing/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void BM_DecodePhotograph(benchmark::State& state) {
    const std::vector<std::uint8_t> jpg =
        ReadBytes(std::filesystem::path(QT_DEFAULT_ASSETS_DIR) / "UI/Screenshot/7.jpg");
    platform::Texture2D picture(0, 0);
    if (!picture.LoadImage(jpg)) {
        state.SkipWithError("UI/Screenshot/7.jpg is no picture");
        return;
    }
    // The same photograph as PNG, as it was shipped before.
    const std::vector<std::uint8_t> bytes = state.range(0) == 0 ? picture.EncodeToPNG() : jpg;
    for (auto _ : state) {
        platform::Texture2D texture(0, 0);
        benchmark::DoNotOptimize(texture.LoadImage(bytes));
        texture.Apply();
    }
    state.counters["file_bytes"] = benchmark::Counter(static_cast<double>(bytes.size()));
}
BENCHMARK(BM_DecodePhotograph)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MusicDecodeSlices(benchmark::State& state) {
    const std::filesystem::path file =
        std::filesystem::path(QT_GENERATED_ASSETS_DIR) / "Audios/BGM.ogg";
    // Whatever else is still decoding would take the first slices.
    while (platform::AudioClip::DecodePending(1 << 20) > 0) {
    }
    std::vector<double> slices;
    double worstSum = 0.0;
    double medianSum = 0.0;
    double wholeSum = 0.0;
    for (auto _ : state) {
        std::unique_ptr<platform::AudioClip> clip = platform::LoadVorbisClip(file);
        if (clip == nullptr) {
            state.SkipWithError("the music did not load");
            return;
        }
        slices.clear();
        while (!clip->loaded()) {
            const Clock::time_point start = Clock::now();
            platform::AudioClip::DecodePending(platform::AudioClip::kFramesDecodedPerFrame);
            slices.push_back(SecondsSince(start));
        }
        double whole = 0.0;
        for (const double slice : slices) {
            whole += slice;
        }
        state.SetIterationTime(whole);
        worstSum += *std::max_element(slices.begin(), slices.end());
        medianSum += Median(slices);
        wholeSum += whole;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["slices"] = benchmark::Counter(static_cast<double>(slices.size()));
    state.counters["worst_slice_ms"] = benchmark::Counter(worstSum / iterations * 1e3);
    state.counters["median_slice_ms"] = benchmark::Counter(medianSum / iterations * 1e3);
    state.counters["whole_ms"] = benchmark::Counter(wholeSum / iterations * 1e3);
}
BENCHMARK(BM_MusicDecodeSlices)->UseManualTime()->Unit(benchmark::kMillisecond);

// Runs `count` frames, each timed into `frames`.
void TimedFrames(headless::HeadlessBackend& backend, int count, std::vector<double>& frames) {
    for (int i = 0; i < count; ++i) {
        const Clock::time_point start = Clock::now();
        backend.Frame();
        frames.push_back(SecondsSince(start));
    }
}

void ReportFrames(benchmark::State& state, double worstSum, double medianSum) {
    const double iterations = static_cast<double>(state.iterations());
    state.counters["worst_frame_ms"] = benchmark::Counter(worstSum / iterations * 1e3);
    state.counters["median_frame_ms"] = benchmark::Counter(medianSum / iterations * 1e3);
}

void BM_FramesAfterStart(benchmark::State& state) {
    double worstSum = 0.0;
    double medianSum = 0.0;
    std::vector<double> frames;
    for (auto _ : state) {
        testing_support::TempFolder data;
        testing_support::TempFolder levels;
        if (!bench_support::WriteShippedLevels(levels.path(), state)) {
            return;
        }
        // The music of a run before has been decoded; this run must decode it again.
        platform::Resources::UnloadAll();
        headless::HeadlessBackend backend(bench_support::GameOptions(data.path()));
        if (!bench_support::StartGame(backend, levels.path(), state)) {
            return;
        }
        backend.Frame();
        frames.clear();
        TimedFrames(backend, 59, frames);
        double all = 0.0;
        for (const double frame : frames) {
            all += frame;
        }
        state.SetIterationTime(all);
        worstSum += *std::max_element(frames.begin(), frames.end());
        medianSum += Median(frames);
    }
    ReportFrames(state, worstSum, medianSum);
}
BENCHMARK(BM_FramesAfterStart)->UseManualTime()->Unit(benchmark::kMillisecond);

bool PanelShows() {
    auto* scene = dynamic_cast<qt::SceneState*>(qt::GameApp::GameState());
    return scene != nullptr && dynamic_cast<qt::LevelPanelState*>(scene->GetGameState()) != nullptr;
}

// Plays level 1 from the level select screen to its panel; false when it did not end.
bool FinishLevelOne(headless::HeadlessBackend& backend) {
    qt::GameContext::EnterLevel(1);
    for (int i = 0; i < 600 && qt::GameApp::GameScene().m_ActiveLevel == nullptr; ++i) {
        backend.Frame();
    }
    backend.Frame(60);
    const qt::GameLevel* level = qt::GameApp::GameScene().m_ActiveLevel;
    if (level == nullptr) {
        return false;
    }
    for (const auto& [column, line] : testing_support::ShippedPlayThrough::Taps()[0]) {
        const platform::Vector3 point = platform::Camera::main()->WorldToScreenPoint(
            {static_cast<float>(column) + 0.5f, 0.0f,
             static_cast<float>(level->m_BeginLine + line) + 0.5f});
        const platform::Vector2 screen(point.x, point.y);
        platform::InputFeed::MouseMove(screen);
        platform::InputFeed::MouseButton(0, true, screen);
        backend.Frame();
        platform::InputFeed::MouseButton(0, false, screen);
        backend.Frame(3);
    }
    for (int i = 0; i < 900 && !PanelShows(); ++i) {
        backend.Frame();
    }
    return PanelShows();
}

void BM_LevelListOpens(benchmark::State& state) {
    double worstSum = 0.0;
    double medianSum = 0.0;
    std::vector<double> frames;
    for (auto _ : state) {
        testing_support::TempFolder data;
        testing_support::TempFolder levels;
        if (!bench_support::WriteShippedLevels(levels.path(), state)) {
            return;
        }
        headless::HeadlessBackend backend(bench_support::GameOptions(data.path()));
        if (!bench_support::StartGame(backend, levels.path(), state)) {
            return;
        }
        backend.Frame(30);
        if (!FinishLevelOne(backend)) {
            state.SkipWithError("level 1 did not end");
            return;
        }
        backend.Frame(30);
        qt::GameApp::GameStateMachine().ChangeState(
            qt::SingletonProvider<qt::LevelSelectState>::Instance());
        frames.clear();
        TimedFrames(backend, 30, frames);
        double all = 0.0;
        for (const double frame : frames) {
            all += frame;
        }
        state.SetIterationTime(all);
        worstSum += *std::max_element(frames.begin(), frames.end());
        medianSum += Median(frames);
    }
    ReportFrames(state, worstSum, medianSum);
}
BENCHMARK(BM_LevelListOpens)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
