#include "checker/plan_proof.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "checker/check_game.h"
#include "game/app/game_app.h"
#include "game/progress/player_state.h"
#include "game/world/board/grid_system.h"

namespace checker {

namespace {

// Windows are looked for this far past the tap found: a tap made while the car waits
// could come any time later, and the plan is played nearer its moment.
constexpr float kWindowReachSeconds = 1.0f;
// How often a refused tap is moved on by a frame before the plan counts as not playing.
constexpr int kRefusedTapTries = 8;
// The static plans tried, at most.
constexpr std::size_t kStaticPlansTried = 24;

std::string FrameTime(float seconds) {
    if (std::fabs(seconds - 1.0f / 60.0f) < 1e-6f) {
        return "1/60 s";
    }
    if (std::fabs(seconds - 1.0f / 30.0f) < 1e-6f) {
        return "1/30 s";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(seconds));
    return text;
}

// The runner's run of the plan in the game at its start (fresh or restarted).
std::optional<std::string> RunPlan(headless::HeadlessBackend& backend,
                                   const std::vector<PlanTap>& plan, int stars,
                                   float timeLimitSeconds, int shifted, int shiftFrames) {
    const float frame = backend.options().fixedDeltaTime;
    std::string variant = " at " + FrameTime(frame) + " frames";
    if (shifted >= 0) {
        variant += " with tap " + std::to_string(shifted + 1) + " a frame " +
                   (shiftFrames < 0 ? "early" : "late");
    }
    if (!RunCommands(backend, PlanScript(plan, 0, frame, shifted, shiftFrames))) {
        return "the runner could not play it" + variant + " (the car was not where a tap waits)";
    }
    const int limit = static_cast<int>(std::ceil(timeLimitSeconds / frame));
    for (int f = 0; f < limit && !LevelEnded() && !qt::GameApp::PlayerState().m_Crash; ++f) {
        backend.Frame();
    }
    if (qt::GameApp::PlayerState().m_Crash) {
        return "the car crashes" + variant;
    }
    if (!LevelEnded()) {
        return "the level does not end" + variant;
    }
    if (RunStars() < stars) {
        return "it ends with " + std::to_string(RunStars()) + " of " + std::to_string(stars) +
               " stars" + variant;
    }
    return std::nullopt;
}

}  // namespace

bool CentreInWindows(Attempt& attempt, std::vector<PlanTap>& plan, int stars) {
    // Two attempts of the same taps can run a frame apart (the game keeps absolute time),
    // so a tap found on the first frame its tile was free may find it taken: it is moved
    // on a frame at a time first.
    for (int tries = 0; !attempt.PlaysThrough(plan, stars); ++tries) {
        if (attempt.RefusedTap() < 0 || tries >= kRefusedTapTries) {
            return false;
        }
        plan[static_cast<std::size_t>(attempt.RefusedTap())].delaySeconds += kSearchFrameSeconds;
    }
    const int reach = static_cast<int>(std::lround(kWindowReachSeconds / kSearchFrameSeconds));
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const int found = static_cast<int>(std::lround(plan[i].delaySeconds / kSearchFrameSeconds));
        auto holds = [&](int delay) {
            return attempt.PlaysThrough(plan, stars, static_cast<int>(i), delay - found);
        };
        // The window is taken as one stretch of delays around the one found: its edges
        // are found by halving.
        int earliest = found;
        if (found > 0) {
            if (holds(0)) {
                earliest = 0;
            } else {
                int fails = 0;
                while (earliest - fails > 1) {
                    const int middle = (earliest + fails) / 2;
                    (holds(middle) ? earliest : fails) = middle;
                }
            }
        }
        int latest = found + reach;
        if (!holds(latest)) {
            int fails = latest;
            latest = found;
            while (fails - latest > 1) {
                const int middle = (latest + fails) / 2;
                (holds(middle) ? latest : fails) = middle;
            }
        }
        PlanTap& tap = plan[i];
        tap.earliestSeconds = static_cast<float>(earliest) * kSearchFrameSeconds;
        tap.latestSeconds = static_cast<float>(latest) * kSearchFrameSeconds;
        const int middle = (earliest + latest) / 2;
        tap.delaySeconds = static_cast<float>(middle) * kSearchFrameSeconds;
        if (middle != found && !attempt.PlaysThrough(plan, stars)) {
            // Not one stretch after all: keep the tap found.
            tap.delaySeconds = static_cast<float>(found) * kSearchFrameSeconds;
            tap.earliestSeconds = tap.latestSeconds = tap.delaySeconds;
        }
    }
    return true;
}

std::optional<std::string> ProveThroughRunner(const std::filesystem::path& file,
                                              const CheckOptions& options,
                                              const std::vector<PlanTap>& plan, int stars,
                                              float timeLimitSeconds) {
    for (const float frame : kProofFrameTimes) {
        CheckGame game(file, options, frame);
        if (!EnterLevel(*game.backend)) {
            return "the game could not enter the level at " + FrameTime(frame) + " frames";
        }
        for (int variant = -1; variant < 2 * static_cast<int>(plan.size()); ++variant) {
            if (variant >= 0) {
                RestartLevel(*game.backend);
            }
            const int shifted = variant < 0 ? -1 : variant / 2;
            const int shift = variant < 0 ? 0 : (variant % 2 == 0 ? -1 : 1);
            if (auto failure =
                    RunPlan(*game.backend, plan, stars, timeLimitSeconds, shifted, shift)) {
                return failure;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> ProveOnce(const std::filesystem::path& file, const CheckOptions& options,
                                     const std::vector<PlanTap>& plan, int stars,
                                     float timeLimitSeconds) {
    CheckGame game(file, options, kSearchFrameSeconds);
    if (!EnterLevel(*game.backend)) {
        return std::string("the game could not enter the level");
    }
    return RunPlan(*game.backend, plan, stars, timeLimitSeconds, -1, 0);
}

bool HasStaticPlan(Attempt& attempt, const std::vector<Outcome>& plans, int stars) {
    const int startColumn = qt::LevelFile::kJoinColumn;
    const int firstTile = attempt.GridIndex(startColumn, 1);
    std::set<std::vector<int>> tried;
    for (const Outcome& outcome : plans) {
        std::vector<int> order;
        for (const Outcome::Tap& tap : outcome.taps) {
            if (tap.grid != firstTile) {
                order.push_back(tap.grid);
            }
        }
        for (const Outcome::Tap& tap : outcome.taps) {
            if (tap.grid == firstTile) {
                order.push_back(tap.grid);
            }
        }
        if (tried.size() >= kStaticPlansTried || !tried.insert(order).second) {
            continue;
        }
        std::vector<PlanTap> atStart;
        for (const int grid : order) {
            PlanTap tap;
            tap.column = grid % qt::GridCells::MaxLineWidth;
            tap.line = grid / qt::GridCells::MaxLineWidth - attempt.BeginLine();
            tap.moment = runner::CarMoment::Stands;
            tap.carColumn = startColumn;
            tap.carLine = 0;
            // A frame apart: a tap's release comes a frame after its press.
            tap.delaySeconds = atStart.empty() ? 0.0f : kSearchFrameSeconds;
            atStart.push_back(tap);
        }
        if (attempt.PlaysThrough(atStart, stars, -1, 0, true)) {
            return true;
        }
    }
    return false;
}

}  // namespace checker
